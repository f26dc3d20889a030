/*
 * Turns a JSON document into a CollisionMatrix that starts with all pairs colliding and has the
 * ignored ones cleared. Load reads the file and passes it to Parse, which fills in the layer names
 * first, because the ignore list is looked up by name. Only an unreadable file or a root that is
 * not an object gives no matrix; a bad entry is reported through the LoadContext and the rest
 * still counts.
 */
#include "engine/physics/CollisionMatrixFile.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"

namespace rs {

std::optional<CollisionMatrix> CollisionMatrixFile::Load(const std::filesystem::path& file) {
    std::string error;
    auto doc = Assets::ReadJson(file, error);
    if (!doc) {
        Log::Error("Physics layers: " + error);
        return std::nullopt;
    }
    return Parse(*doc, file.string());
}

std::optional<CollisionMatrix> CollisionMatrixFile::Parse(const nlohmann::json& doc, const std::string& file) {
    LoadContext ctx(file);
    if (!doc.is_object()) {
        ctx.Expected("an object with \"layers\" and \"ignore\"", doc);
        return std::nullopt;
    }
    CollisionMatrix matrix;
    if (auto layers = doc.find("layers"); layers != doc.end()) {
        LoadContext::Scope scope(ctx, "layers");
        if (!layers->is_object()) {
            ctx.Expected("an object from layer numbers to names", *layers);
        } else {
            for (auto it = layers->begin(); it != layers->end(); ++it) {
                LoadContext::Scope item(ctx, it.key());
                int index = -1;
                // stoi stops at the first character that does not belong to the number: "3x" gives
                // 3 with one character used out of two, which the size check turns down. A key
                // without a number, or with one too large for an int, throws and ends as -1 too.
                try {
                    std::size_t used = 0;
                    index = std::stoi(it.key(), &used);
                    if (used != it.key().size()) index = -1;
                } catch (const std::exception&) {
                    index = -1;
                }
                if (!CollisionMatrix::IsLayer(index)) {
                    ctx.Error("a layer number from 0 to 31 is expected as the key");
                } else if (!it->is_string() || it->get<std::string>().empty()) {
                    ctx.Expected("a layer name", *it);
                } else if (matrix.LayerFromName(it->get<std::string>()) >= 0 &&
                           matrix.LayerFromName(it->get<std::string>()) != index) {
                    // Names must be unique, or the ignore list could not tell the layers apart. A
                    // name may repeat on its own index, so "0": "Default" passes though the
                    // constructor has already set it, while "1": "Default" is refused as long as
                    // layer 0 has that name.
                    ctx.Error("the name \"" + it->get<std::string>() + "\" is given to two layers");
                } else {
                    matrix.layerNames[static_cast<std::size_t>(index)] = it->get<std::string>();
                }
            }
        }
    }
    if (auto ignore = doc.find("ignore"); ignore != doc.end()) {
        LoadContext::Scope scope(ctx, "ignore");
        if (!ignore->is_array()) {
            ctx.Expected("a list of [layer, layer] pairs", *ignore);
        } else {
            for (std::size_t i = 0; i < ignore->size(); ++i) {
                LoadContext::Scope item(ctx, i);
                const auto& pair = (*ignore)[i];
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    ctx.Expected("a pair of layer names", pair);
                    continue;
                }
                const int a = matrix.LayerFromName(pair[0].get<std::string>());
                const int b = matrix.LayerFromName(pair[1].get<std::string>());
                if (a < 0 || b < 0) {
                    // When both names are unknown, only the first is reported.
                    ctx.Error("no layer named \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
                    continue;
                }
                matrix.SetCollides(a, b, false);
            }
        }
    }
    return matrix;
}

}  // namespace rs
