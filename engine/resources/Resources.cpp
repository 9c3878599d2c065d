#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

#ifndef ENGINE_DEFAULT_CONTENT_DIR
#define ENGINE_DEFAULT_CONTENT_DIR "content"
#endif

namespace eng {

namespace {
std::filesystem::path& rootRef() {
    static std::filesystem::path p = ENGINE_DEFAULT_CONTENT_DIR;
    return p;
}
const char* typeName(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}
} // namespace

JsonReader::JsonReader(std::string file, const Json* node, std::string path,
                       std::shared_ptr<std::vector<std::string>> errors)
    : m_file(std::move(file)), m_node(node), m_path(std::move(path)), m_errors(std::move(errors)) {
    if (!m_errors) m_errors = std::make_shared<std::vector<std::string>>();
}

std::string JsonReader::fieldPath(const std::string& key) const {
    if (m_path.empty()) return key;
    return m_path + "." + key;
}

const Json* JsonReader::get(const std::string& key) const {
    if (m_node == nullptr || !m_node->is_object()) return nullptr;
    auto it = m_node->find(key);
    if (it == m_node->end()) return nullptr;
    return &*it;
}

bool JsonReader::has(const std::string& key) const { return get(key) != nullptr; }

std::size_t JsonReader::size() const {
    if (m_node == nullptr || !(m_node->is_array() || m_node->is_object())) return 0;
    return m_node->size();
}

void JsonReader::fail(const std::string& problem) const {
    m_errors->push_back(m_file + ": field '" + (m_path.empty() ? std::string("(root)") : m_path) + "': " + problem);
}

void JsonReader::failField(const std::string& key, const std::string& problem) const {
    m_errors->push_back(m_file + ": field '" + fieldPath(key) + "': " + problem);
}

JsonReader JsonReader::child(const std::string& key) const {
    const Json* c = get(key);
    if (c == nullptr) {
        if (m_node != nullptr) failField(key, "missing");
    }
    return JsonReader(m_file, c, fieldPath(key), m_errors);
}

JsonReader JsonReader::optionalChild(const std::string& key) const {
    return JsonReader(m_file, get(key), fieldPath(key), m_errors);
}

JsonReader JsonReader::at(std::size_t index) const {
    const Json* c = nullptr;
    if (m_node != nullptr && m_node->is_array() && index < m_node->size()) c = &(*m_node)[index];
    return JsonReader(m_file, c, m_path + "[" + std::to_string(index) + "]", m_errors);
}

std::vector<JsonReader> JsonReader::array(const std::string& key) const {
    const Json* c = get(key);
    std::vector<JsonReader> out;
    if (c == nullptr) {
        if (m_node != nullptr) failField(key, "missing (expected an array)");
        return out;
    }
    if (!c->is_array()) {
        failField(key, std::string("expected an array, found ") + typeName(*c));
        return out;
    }
    JsonReader arr(m_file, c, fieldPath(key), m_errors);
    for (std::size_t i = 0; i < c->size(); ++i) out.push_back(arr.at(i));
    return out;
}

std::vector<JsonReader> JsonReader::optionalArray(const std::string& key) const {
    if (get(key) == nullptr) return {};
    return array(key);
}

std::vector<std::string> JsonReader::keys() const {
    std::vector<std::string> out;
    if (m_node == nullptr || !m_node->is_object()) return out;
    for (auto it = m_node->begin(); it != m_node->end(); ++it) out.push_back(it.key());
    return out;
}

namespace {
std::string describe(const Json& j) {
    std::string v = j.dump();
    if (v.size() > 40) v = v.substr(0, 37) + "...";
    return std::string(typeName(j)) + " " + v;
}
template <class T>
bool convert(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return false;
        out = j.get<float>();
    } else {
        if (!j.is_number_integer()) return false;
        auto v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
    }
    return true;
}
template <class T>
const char* expected() {
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    else if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_same_v<T, float>) return "a number";
    else return "an integer in range";
}
} // namespace

#define ENG_READ_FIELD(T, required)                                                                  \
    const Json* c = get(key);                                                                        \
    if (c == nullptr) {                                                                              \
        if (required && m_node != nullptr) failField(key, std::string("missing (expected ") + expected<T>() + ")"); \
        return fallback;                                                                             \
    }                                                                                                \
    T v{};                                                                                           \
    if (!convert<T>(*c, v)) {                                                                        \
        failField(key, std::string("expected ") + expected<T>() + ", found " + describe(*c));        \
        return fallback;                                                                             \
    }                                                                                                \
    return v;

std::string JsonReader::str(const std::string& key, const std::string& fallback) const { ENG_READ_FIELD(std::string, true) }
int JsonReader::i32(const std::string& key, int fallback) const { ENG_READ_FIELD(int, true) }
int64_t JsonReader::i64(const std::string& key, int64_t fallback) const { ENG_READ_FIELD(int64_t, true) }
float JsonReader::f32(const std::string& key, float fallback) const { ENG_READ_FIELD(float, true) }
bool JsonReader::boolean(const std::string& key, bool fallback) const { ENG_READ_FIELD(bool, true) }
std::string JsonReader::optStr(const std::string& key, const std::string& fallback) const { ENG_READ_FIELD(std::string, false) }
int JsonReader::optI32(const std::string& key, int fallback) const { ENG_READ_FIELD(int, false) }
float JsonReader::optF32(const std::string& key, float fallback) const { ENG_READ_FIELD(float, false) }
bool JsonReader::optBool(const std::string& key, bool fallback) const { ENG_READ_FIELD(bool, false) }
#undef ENG_READ_FIELD

#define ENG_READ_SELF(T)                                                                  \
    if (m_node == nullptr) {                                                              \
        fail(std::string("missing (expected ") + expected<T>() + ")");                   \
        return fallback;                                                                  \
    }                                                                                     \
    T v{};                                                                                \
    if (!convert<T>(*m_node, v)) {                                                        \
        fail(std::string("expected ") + expected<T>() + ", found " + describe(*m_node)); \
        return fallback;                                                                  \
    }                                                                                     \
    return v;

std::string JsonReader::asStr(const std::string& fallback) const { ENG_READ_SELF(std::string) }
int JsonReader::asI32(int fallback) const { ENG_READ_SELF(int) }
float JsonReader::asF32(float fallback) const { ENG_READ_SELF(float) }
bool JsonReader::asBool(bool fallback) const { ENG_READ_SELF(bool) }
#undef ENG_READ_SELF

void Resources::setRoot(std::filesystem::path root) { rootRef() = std::move(root); }
const std::filesystem::path& Resources::root() { return rootRef(); }

std::filesystem::path Resources::pathOf(const std::string& resourcePath, const std::string& ext) {
    return rootRef() / (resourcePath + ext);
}

AssetResult<Json> Resources::parseJson(const std::string& text, const std::string& fileLabel) {
    AssetResult<Json> out;
    try {
        out.value = Json::parse(text);
    } catch (const Json::parse_error& e) {
        out.errors.push_back(fileLabel + ": malformed JSON: " + e.what());
    }
    return out;
}

AssetResult<Json> Resources::loadJson(const std::string& resourcePath) {
    // A resource path names a file below the content root; refuse anything that
    // would climb out of it.
    std::filesystem::path rel(resourcePath);
    AssetResult<Json> out;
    for (const auto& part : rel) {
        if (part == "..") {
            out.errors.push_back(resourcePath + ": resource path leaves the content folder");
            return out;
        }
    }
    if (rel.is_absolute()) {
        out.errors.push_back(resourcePath + ": resource path must be relative");
        return out;
    }
    auto file = pathOf(resourcePath);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.errors.push_back(file.string() + ": missing or unreadable asset");
        return out;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJson(ss.str(), file.string());
}

void Resources::logErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) Log::error(e);
}

} // namespace eng
