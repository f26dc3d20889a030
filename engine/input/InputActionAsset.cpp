/*
 * Reads action maps and control schemes from JSON, keeps them, and passes device state on to the
 * actions. Load reads the file and hands its text to FromJson, which walks schemes, maps, actions
 * and bindings in turn; mistakes go through a Reader, and the faulty piece is skipped or given a
 * default. Constructing an asset enters it in a shared list and destroying it takes it out. Maps
 * are held by pointer, so references to them survive later additions.
 */
#include "engine/input/InputActionAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonErrors.h"
#include "engine/platform/AssetFile.h"

namespace rs {
namespace {

std::vector<InputActionAsset*>& Registry() {
    static std::vector<InputActionAsset*> all;
    return all;
}

/// Reports a mistake in an action file and lets the load go on.
struct Reader {
    JsonErrors errors;
    void Error(const std::string& pointer, const std::string& what) const { errors.Error(pointer, what); }
    // An absent key gives nullptr without a message, leaving the caller to decide whether the
    // array was required; a value of another type is reported. The result points into the document
    // and is valid only while that lives.
    const nlohmann::json* Array(const nlohmann::json& object, const char* key, const std::string& at) const {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) {
            Error(at + "/" + key, "expected an array");
            return nullptr;
        }
        return &*it;
    }
    // Empty when the key is absent or not a string. An absent key is reported only if required, a
    // value of the wrong type in either case.
    std::string String(const nlohmann::json& object, const char* key, const std::string& at, bool required) const {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) {
            if (required || it != object.end()) Error(at + "/" + key, "expected a string");
            return {};
        }
        return it->get<std::string>();
    }
    std::optional<InputControl> Control(const nlohmann::json& object, const char* key, const std::string& at) const {
        std::string path = String(object, key, at, true);
        if (path.empty()) return std::nullopt;
        std::optional<InputControl> control = InputControl::Parse(path);
        if (!control) Error(at + "/" + key, "no such control \"" + path + "\"");
        return control;
    }
};

std::optional<InputActionType> TypeFromName(const std::string& name) {
    if (name == "button") return InputActionType::Button;
    if (name == "value") return InputActionType::Value;
    if (name == "vector") return InputActionType::Vector;
    if (name == "passThrough") return InputActionType::PassThrough;
    return std::nullopt;
}

void ReadBinding(const Reader& r, const nlohmann::json& b, const std::string& at, InputAction& action) {
    if (!b.is_object()) {
        r.Error(at, "expected a binding object");
        return;
    }
    InputBinding binding;
    binding.scheme = r.String(b, "scheme", at, false);
    if (b.contains("composite")) {
        std::string kind = r.String(b, "composite", at, true);
        if (kind != "2DVector") {
            r.Error(at + "/composite", "expected \"2DVector\"");
            return;
        }
        // The order must match InputAction::Update, which reads parts 0 to 3 as up, down, left and
        // right.
        const char* parts[4] = {"up", "down", "left", "right"};
        for (int i = 0; i < 4; ++i) {
            std::optional<InputControl> c = r.Control(b, parts[i], at);
            // One bad part drops the whole binding: it is added to the action only at the end,
            // once complete.
            if (!c) return;
            binding.parts[i] = *c;
        }
        binding.composite = true;
        binding.control = binding.parts[0];
    } else {
        std::optional<InputControl> c = r.Control(b, "path", at);
        if (!c) return;
        binding.control = *c;
    }
    action.bindings().push_back(binding);
}

}  // namespace

bool InputControlScheme::Uses(InputDevice device) const {
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

InputActionAsset::InputActionAsset() { Registry().push_back(this); }

InputActionAsset::~InputActionAsset() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// This is the list itself, not a copy: creating or destroying an asset while looping over it
// invalidates the iterators.
const std::vector<InputActionAsset*>& InputActionAsset::All() { return Registry(); }

std::shared_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& path) {
    std::string error;
    std::optional<std::string> text = AssetFile::Read(path, &error);
    if (!text) {
        Log::Error("Input actions: " + path.string() + ": " + error);
        return nullptr;
    }
    auto asset = FromJson(*text, path.string());
    // The file name without its extension replaces the "name" read from the JSON, so Player.json
    // becomes "Player".
    if (asset) asset->_name = path.stem().string();
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& file) {
    Reader r{JsonErrors("Input actions: " + file)};
    // With exceptions turned off, a syntax error comes back as a discarded value, which is not an
    // object either; the message below tells the two apart.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        r.Error("/", root.is_discarded() ? "not valid JSON" : "expected an object");
        return nullptr;
    }
    auto asset = std::make_shared<InputActionAsset>();
    asset->_name = r.String(root, "name", "", false);
    if (const nlohmann::json* schemes = r.Array(root, "controlSchemes", "")) {
        for (std::size_t i = 0; i < schemes->size(); ++i) {
            const nlohmann::json& s = (*schemes)[i];
            std::string at = "/controlSchemes/" + std::to_string(i);
            if (!s.is_object()) {
                r.Error(at, "expected a control scheme object");
                continue;
            }
            InputControlScheme scheme{r.String(s, "name", at, true), {}};
            if (const nlohmann::json* devices = r.Array(s, "devices", at)) {
                for (std::size_t d = 0; d < devices->size(); ++d) {
                    const nlohmann::json& name = (*devices)[d];
                    // A non-string entry ends as nullopt like an unknown name, so both get the
                    // same message and only that device is lost.
                    std::optional<InputDevice> device =
                        name.is_string() ? DeviceFromName(name.get<std::string>()) : std::nullopt;
                    if (device) scheme.devices.push_back(*device);
                    else r.Error(at + "/devices/" + std::to_string(d), "expected a device name");
                }
            }
            if (!scheme.name.empty()) asset->_schemes.push_back(std::move(scheme));
        }
    }
    const nlohmann::json* maps = r.Array(root, "maps", "");
    // Array says nothing about an absent key, so this required one is checked here. The load still
    // goes on and gives an asset without maps.
    if (!maps) r.Error("/maps", "expected an array of action maps");
    for (std::size_t m = 0; maps && m < maps->size(); ++m) {
        const nlohmann::json& jm = (*maps)[m];
        std::string at = "/maps/" + std::to_string(m);
        if (!jm.is_object()) {
            r.Error(at, "expected an action map object");
            continue;
        }
        // A missing name is reported but the map is kept under an empty name, so its actions are
        // still read and updated.
        InputActionMap& map = asset->AddMap(r.String(jm, "name", at, true));
        const nlohmann::json* actions = r.Array(jm, "actions", at);
        for (std::size_t a = 0; actions && a < actions->size(); ++a) {
            const nlohmann::json& ja = (*actions)[a];
            std::string aat = at + "/actions/" + std::to_string(a);
            if (!ja.is_object()) {
                r.Error(aat, "expected an action object");
                continue;
            }
            std::string typeName = r.String(ja, "type", aat, true);
            std::optional<InputActionType> type = TypeFromName(typeName);
            if (!type) {
                r.Error(aat + "/type",
                        "expected \"button\", \"value\", \"vector\" or \"passThrough\"; using \"button\"");
                // Falls back rather than skipping, so code that looks the action up by name still
                // finds it.
                type = InputActionType::Button;
            }
            InputAction& action = map.AddAction(r.String(ja, "name", aat, true), *type);
            const nlohmann::json* bindings = r.Array(ja, "bindings", aat);
            for (std::size_t b = 0; bindings && b < bindings->size(); ++b)
                ReadBinding(r, (*bindings)[b], aat + "/bindings/" + std::to_string(b), action);
        }
    }
    return asset;
}

InputActionMap& InputActionAsset::AddMap(std::string name) {
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& m : _maps)
        if (m->name() == name) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    std::size_t slash = name.find('/');
    // "PlayerMap/Fire" looks for Fire in PlayerMap alone; an unknown map gives nullptr without
    // trying the others. The first slash splits, so an action name may itself contain one.
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : _maps)
        if (InputAction* a = m->FindAction(name)) return a;
    return nullptr;
}

// The pointer goes into the vector itself, so unlike a map's it may dangle after AddControlScheme.
const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (const auto& s : _schemes)
        if (s.name == name) return &s;
    return nullptr;
}

// Also turns on actions that were disabled one by one.
void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

void InputActionAsset::Update(const InputState& state) {
    // Callbacks run inside this loop. Indexes with the size read anew each round stay valid when
    // one adds a map or an action, and if one disables the map, its remaining actions return at
    // once from their own Update.
    for (std::size_t m = 0; m < _maps.size(); ++m) {
        InputActionMap& map = *_maps[m];
        if (!map.enabled()) continue;
        for (std::size_t a = 0; a < map.actions().size(); ++a) map.actions()[a]->Update(state);
    }
}

}  // namespace rs
