/*
 * Bakes a folder of JSON sound definitions into WAV files and an index. BakeSounds sorts the
 * definitions, removes old WAV files, then shares the work among threads that call BakeOne. The
 * threads write their WAV files themselves and leave the clip records in per-file slots, which are
 * read only after all threads have been joined. Errors are rethrown at that point, so clips.json
 * is written only when every definition has rendered.
 */
#include "tools/sound/SoundBaker.h"

#include "tools/sound/SoundDefinition.h"
#include "tools/sound/Synthesizer.h"
#include "tools/sound/WavFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

namespace runesiege::tools {
namespace {

// Runs on several threads at once. A score yields one clip, an effect one per variant in variant
// order.
std::vector<BakedClip> BakeOne(const std::filesystem::path& root, const std::filesystem::path& file,
                               const std::filesystem::path& outDir) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot open");
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
  }
  // The clip name is the path below the root without its extension, with forward slashes on every
  // platform: effects/hit.json becomes "effects/hit". FolderOf depends on those slashes.
  auto rel = std::filesystem::relative(file, root);
  rel.replace_extension();
  const std::string name = rel.generic_string();
  std::vector<BakedClip> clips;
  if (IsScore(json)) {
    const ScoreDefinition score = ParseScore(json, file.string());
    const auto samples = RenderScore(score);
    WriteFile(outDir / (name + ".wav"), EncodeWav(samples, score.sampleRate));
    clips.push_back({name, static_cast<double>(samples.size()) / score.sampleRate, score.sampleRate, true});
  } else {
    const EffectDefinition effect = ParseEffect(json, file.string());
    const auto variants = RenderEffect(effect);
    for (std::size_t k = 0; k < variants.size(); ++k) {
      const std::string clip = name + "_" + std::to_string(k);
      WriteFile(outDir / (clip + ".wav"), EncodeWav(variants[k], effect.sampleRate));
      clips.push_back({clip, static_cast<double>(variants[k].size()) / effect.sampleRate, effect.sampleRate, false});
    }
  }
  return clips;
}

// The top-level folder of a definition or clip name ("effects/hit_0" -> "effects").
std::string FolderOf(const std::string& name) {
  const auto slash = name.find('/');
  return slash == std::string::npos ? std::string(".") : name.substr(0, slash);
}

}  // namespace

std::vector<BakedClip> BakeSounds(const std::filesystem::path& soundRoot, const std::filesystem::path& outDir,
                                  const std::function<void(const std::string&)>& progress) {
  const auto report = [&](const std::string& line) {
    if (progress) progress(line);
  };
  // Checked before the clean-up below, so a wrong source folder throws while the old clips are
  // still in place.
  if (!std::filesystem::is_directory(soundRoot)) {
    throw std::runtime_error(soundRoot.string() + ": sound folder not found");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(soundRoot)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order. Sorting makes the clip order repeatable and puts files
  // of one subfolder next to each other for the counting below.
  std::sort(files.begin(), files.end());
  {
    std::vector<std::pair<std::string, int>> folders;
    for (const auto& file : files) {
      const std::string folder = FolderOf(std::filesystem::relative(file, soundRoot).generic_string());
      if (folders.empty() || folders.back().first != folder) folders.emplace_back(folder, 0);
      ++folders.back().second;
    }
    std::string line = std::to_string(files.size()) + " sound definitions to render (";
    for (std::size_t i = 0; i < folders.size(); ++i) {
      line += (i ? ", " : "") + folders[i].first + " " + std::to_string(folders[i].second);
    }
    report(line + ")");
  }

  // Clips of definitions that were removed or renamed must not linger in the output.
  if (std::filesystem::is_directory(outDir)) {
    // The paths are collected first because deleting files during the walk could disturb the
    // iterator.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outDir)) {
      if (entry.is_regular_file() && entry.path().extension() == ".wav") stale.push_back(entry.path());
    }
    for (const auto& f : stale) std::filesystem::remove(f);
  }
  std::filesystem::create_directories(outDir);

  // Clips are independent, so they render in parallel; results are kept in file order.
  std::vector<std::vector<BakedClip>> perFile(files.size());
  // hardware_concurrency may return 0, which the outer max turns into 1; 16 hardware threads give
  // 8 workers.
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> jobs;
  for (unsigned w = 0; w < workers; ++w) {
    // With 4 workers, worker 1 renders files 1, 5, 9 and so on. perFile already has its full size
    // and each slot has one writer, so no lock is needed. An exception ends only that worker's
    // share.
    jobs.push_back(std::async(std::launch::async, [&, w] {
      for (std::size_t i = w; i < files.size(); i += workers) perFile[i] = BakeOne(soundRoot, files[i], outDir);
    }));
  }
  std::string firstError;
  // Every job is waited for, even after a failure. Keeping the smallest message makes the report
  // independent of which thread failed first.
  for (auto& job : jobs) {
    try {
      job.get();
    } catch (const std::exception& e) {
      if (firstError.empty() || std::string(e.what()) < firstError) firstError = e.what();
    }
  }
  if (!firstError.empty()) throw std::runtime_error(firstError);

  std::vector<BakedClip> clips;
  nlohmann::json list = nlohmann::json::array();
  nlohmann::json effects = nlohmann::json::object();
  nlohmann::json music = nlohmann::json::array();
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const auto& c : perFile[i]) {
      list.push_back({{"name", c.name},
                      {"file", c.name + ".wav"},
                      {"length", c.seconds},
                      {"sampleRate", c.sampleRate},
                      {"channels", 1}});
      if (c.music) {
        music.push_back(c.name);
      } else {
        // The variant number follows the last underscore, so "effects/hit_big_1" is grouped under
        // "effects/hit_big". The first push_back turns the new null entry into an array.
        effects[c.name.substr(0, c.name.rfind('_'))].push_back(c.name);
      }
      clips.push_back(c);
    }
  }
  for (std::size_t i = 0; i < clips.size();) {
    const std::string folder = FolderOf(clips[i].name);
    std::size_t count = 0;
    double seconds = 0;
    // This inner loop is what advances i, over one run of clips from the same folder.
    for (; i < clips.size() && FolderOf(clips[i].name) == folder; ++i, ++count) seconds += clips[i].seconds;
    char line[160];
    std::snprintf(line, sizeof line, "%s: %zu clips, %.1f s of sound", folder.c_str(), count, seconds);
    report(line);
  }
  nlohmann::json index = {{"clips", list}, {"effects", effects}, {"music", music}};
  std::ofstream out(outDir / "clips.json");
  out << index.dump(1) << '\n';
  if (!out) throw std::runtime_error((outDir / "clips.json").string() + ": cannot write");
  return clips;
}

}  // namespace runesiege::tools
