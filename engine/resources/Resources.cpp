/*
 * Turns JSON assets into checked values, gathering problems as text instead of throwing them.
 * loadJson vets a resource path, reads the file below the shared root and hands its text to
 * parseJson, which tracks the parser's position so that a library error can name a field.
 * JsonReader then walks the parsed document. Readers made from one another share one error list,
 * while their node pointers are borrowed, so the document must outlive them. A failed read records
 * an error and returns the caller's fallback, so one pass can report several problems.
 */
#include "engine/resources/Resources.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

#ifndef ENGINE_DEFAULT_CONTENT_DIR
// Applies when the build defines no folder of its own. Being relative, it is resolved against the
// process's working directory.
#define ENGINE_DEFAULT_CONTENT_DIR "content"
#endif

namespace eng {

namespace {
// The static is built on first use, so code running during static initialisation elsewhere still
// finds a constructed path. setRoot writes through this reference without a lock, so set the root
// before other threads load assets.
std::filesystem::path& rootRef() {
    static std::filesystem::path p = ENGINE_DEFAULT_CONTENT_DIR;
    return p;
}
const char* typeName(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    // Must come before is_number(), which is also true for integers and would hide this case.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}
} // namespace

// `node` may be null: that is the empty reader, which still carries its path for later messages.
// The node is not copied.
JsonReader::JsonReader(std::string file, const Json* node, std::string path,
                       std::shared_ptr<std::vector<std::string>> errors)
    : m_file(std::move(file)), m_node(node), m_path(std::move(path)), m_errors(std::move(errors)) {
    // fail, ok and errors dereference the list unchecked, so it must not stay null. A list made
    // here is seen by this reader and those derived from it.
    if (!m_errors) m_errors = std::make_shared<std::vector<std::string>>();
}

// The root has an empty path, so its fields get no leading dot: "Coin" at the root,
// "Items[2].Cost" further down.
std::string JsonReader::fieldPath(const std::string& key) const {
    if (m_path.empty()) return key;
    return m_path + "." + key;
}

// An empty reader, a node that is not an object and an absent key all give null. A key holding
// JSON null gives a real pointer, so it counts as present: has() is true, while exists() on its
// child is false.
const Json* JsonReader::get(const std::string& key) const {
    if (m_node == nullptr || !m_node->is_object()) return nullptr;
    auto it = m_node->find(key);
    if (it == m_node->end()) return nullptr;
    return &*it;
}

bool JsonReader::has(const std::string& key) const { return get(key) != nullptr; }

std::size_t JsonReader::size() const {
    // The library reports size 1 for a string or a number, so the count is limited to containers.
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
        // An empty parent stays quiet here: child() and array() already reported the gap, or
        // optionalChild() allowed it. Repeating it would bury the first cause under one error per
        // nested field.
        if (m_node != nullptr) failField(key, "missing");
    }
    // The path grows even when the node is null, so an error recorded on the empty reader still
    // names the place.
    return JsonReader(m_file, c, fieldPath(key), m_errors);
}

JsonReader JsonReader::optionalChild(const std::string& key) const {
    return JsonReader(m_file, get(key), fieldPath(key), m_errors);
}

// A bad index records nothing by itself. With two elements in "Items", at(2) returns an empty
// reader with path "Items[2]", and asI32() on it then reports the value as missing.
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
    // Going through a reader for the array gives the elements paths such as "Items[0]" and the
    // same error list.
    JsonReader arr(m_file, c, fieldPath(key), m_errors);
    for (std::size_t i = 0; i < c->size(); ++i) out.push_back(arr.at(i));
    return out;
}

std::vector<JsonReader> JsonReader::optionalArray(const std::string& key) const {
    // Absence alone is forgiven. A present field that is not an array, null included, goes on to
    // array() and is recorded as an error.
    if (get(key) == nullptr) return {};
    return array(key);
}

std::vector<std::string> JsonReader::keys() const {
    std::vector<std::string> out;
    if (m_node == nullptr || !m_node->is_object()) return out;
    // The library's default object type is an ordered map, so keys come out sorted, not in file
    // order.
    for (auto it = m_node->begin(); it != m_node->end(); ++it) out.push_back(it.key());
    return out;
}

namespace {
// Never dumps a container: a deeply nested one would recurse, and a long one says nothing useful.
std::string describe(const Json& j) {
    if (j.is_array()) return "an array of " + std::to_string(j.size()) + " elements";
    if (j.is_object()) return "an object of " + std::to_string(j.size()) + " fields";
    // The replace handler substitutes invalid UTF-8; the default one would throw while an error
    // message is being built.
    std::string v = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Caps the text at 40 characters: a 50-letter string dumps as 52 with its quotes, and keeps 37
    // plus the three dots.
    if (v.size() > 40) v = v.substr(0, 37) + "...";
    return std::string(typeName(j)) + " " + v;
}
// Kept apart because conversionProblem words them differently: a wrong type names what was
// expected, a range failure names the limits.
enum class Conversion { Ok, WrongType, OutOfRange };
// Writes `out` only on Ok. There is no coercion between kinds, except that a float field also
// accepts a JSON integer.
template <class T>
Conversion convert(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Conversion::WrongType;
        out = j.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Conversion::WrongType;
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return Conversion::WrongType;
        // Narrowing a double beyond the float range is undefined behaviour, not infinity.
        const double d = j.get<double>();
        // The finite test is needed besides the comparison, since a NaN compares false with the
        // limit and would slip past it.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return Conversion::OutOfRange;
        out = static_cast<float>(d);
    } else {
        // Judged by how the number is written: 5 passes, 5.0 is stored as floating point and is a
        // wrong type.
        if (!j.is_number_integer()) return Conversion::WrongType;
        // The library keeps big positive integers unsigned; reading one as signed would wrap.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            // For an int, 3000000000 arrives unsigned, exceeds 2147483647 and is refused before
            // the cast. Negative numbers take the signed branch below.
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Conversion::OutOfRange;
            out = static_cast<T>(u);
            return Conversion::Ok;
        }
        const auto v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return Conversion::OutOfRange;
        out = static_cast<T>(v);
    }
    return Conversion::Ok;
}
template <class T>
const char* expected() {
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    else if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_same_v<T, float>) return "a number";
    else return "an integer";
}
template <class T>
std::string range() {
    if constexpr (std::is_same_v<T, float>) return "the range of a float (about 3.4e38)";
    else if constexpr (!std::is_integral_v<T> || std::is_same_v<T, bool>) return {};
    else return std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max());
}
// For 3000000000 read as int this gives "an integer 3000000000 is out of range (-2147483648 to
// 2147483647)".
template <class T>
std::string conversionProblem(Conversion c, const Json& j) {
    if (c == Conversion::OutOfRange) return describe(j) + " is out of range (" + range<T>() + ")";
    return std::string("expected ") + expected<T>() + ", found " + describe(j);
}
} // namespace

// Forms the whole body of a field getter and relies on its parameters being named `key` and
// `fallback`. `required` affects an absent key alone: a present value of the wrong type or range
// is an error for optional fields as well.
#define ENG_READ_FIELD(T, required)                                                                  \
    const Json* c = get(key);                                                                        \
    if (c == nullptr) {                                                                              \
        if (required && m_node != nullptr) failField(key, std::string("missing (expected ") + expected<T>() + ")"); \
        return fallback;                                                                             \
    }                                                                                                \
    T v{};                                                                                           \
    if (const Conversion conv = convert<T>(*c, v); conv != Conversion::Ok) {                         \
        failField(key, conversionProblem<T>(conv, *c));                                              \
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

// Unlike the field getters, this reports an empty reader, because at() and optionalChild() hand
// one out without recording anything. Test exists() first where absence is allowed.
#define ENG_READ_SELF(T)                                                                  \
    if (m_node == nullptr) {                                                              \
        fail(std::string("missing (expected ") + expected<T>() + ")");                   \
        return fallback;                                                                  \
    }                                                                                     \
    T v{};                                                                                \
    if (const Conversion conv = convert<T>(*m_node, v); conv != Conversion::Ok) {         \
        fail(conversionProblem<T>(conv, *m_node));                                        \
        return fallback;                                                                  \
    }                                                                                     \
    return v;

std::string JsonReader::asStr(const std::string& fallback) const { ENG_READ_SELF(std::string) }
int JsonReader::asI32(int fallback) const { ENG_READ_SELF(int) }
float JsonReader::asF32(float fallback) const { ENG_READ_SELF(float) }
bool JsonReader::asBool(bool fallback) const { ENG_READ_SELF(bool) }
#undef ENG_READ_SELF

// Paths already returned by pathOf keep the old root; a reference held from root() sees the new
// one.
void Resources::setRoot(std::filesystem::path root) { rootRef() = std::move(root); }
const std::filesystem::path& Resources::root() { return rootRef(); }

std::filesystem::path Resources::pathOf(const std::string& resourcePath, const std::string& ext) {
    // The extension is appended to the string rather than replaced, so a name with a dot survives:
    // "Levels/1.2" becomes "Levels/1.2.json".
    return rootRef() / (resourcePath + ext);
}

namespace {

// Where the parser is, so that an error the library raises about a value (a
// number beyond a double, nesting too deep) names the field it was reading.
class ParsePosition final {
public:
    static constexpr std::size_t kMaxDepth = 256;
    struct TooDeep final {};

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Depth counts the containers already open, so the root has 0 and 256 nested levels
            // pass; the next one throws. The check precedes beginElement() because field() itself
            // adds one for an element not yet counted.
            if (static_cast<std::size_t>(depth) >= kMaxDepth) throw TooDeep{};
            // Counts the container as an element of its parent, so it must run before the new
            // frame is pushed.
            beginElement();
            m_frames.push_back(Frame{event == Json::parse_event_t::array_start, {}, 0, false});
            break;
        case Json::parse_event_t::key:
            if (!m_frames.empty() && parsed.is_string()) m_frames.back().key = parsed.get_ref<const std::string&>();
            break;
        case Json::parse_event_t::value: beginElement(); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // Returns to the parent frame, whose key or index still describes the container just
            // closed.
            if (!m_frames.empty()) m_frames.pop_back();
            break;
        }
        // Returning false would make the library drop the value from the result.
        return true;
    }

    // The field whose value the parser was reading when it stopped (the
    // library stops before it reports a value it cannot hold).
    [[nodiscard]] std::string field() const {
        std::string out;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const Frame& f = m_frames[i];
            const bool innermost = i + 1 == m_frames.size();
            // An innermost array that has started holds the index of the last element reported,
            // and the parser stopped on the one after it. In {"A":[1,2,1e999]} the index is 1
            // after the 2, so the result is "A[2]". Outer arrays have already counted the element
            // being read.
            if (f.array) out += "[" + std::to_string(innermost && f.started ? f.index + 1 : f.index) + "]";
            else out += (out.empty() ? "" : ".") + f.key;
        }
        if (out.size() > 160) out = out.substr(0, 157) + "...";
        return out.empty() ? "(root)" : out;
    }

private:
    struct Frame {
        bool array = false;
        std::string key;
        std::size_t index = 0; // of the element of an array being read
        bool started = false;
    };
    // `started` tells "no element yet" from "at element 0": the first call leaves the index at 0,
    // later ones advance it. Inside an object it does nothing, as the key marks the place.
    void beginElement() {
        if (m_frames.empty() || !m_frames.back().array) return;
        Frame& f = m_frames.back();
        if (f.started) ++f.index;
        f.started = true;
    }
    std::vector<Frame> m_frames;
};

} // namespace

AssetResult<Json> Resources::parseJson(const std::string& text, const std::string& fileLabel) {
    AssetResult<Json> out;
    ParsePosition where;
    // The library takes the callback as a std::function, which copies what it is given. Capturing
    // by reference keeps the position in `where`, which the handlers below read.
    const Json::parser_callback_t cb = [&where](int depth, Json::parse_event_t event, Json& parsed) {
        return where(depth, event, parsed);
    };
    try {
        out.value = Json::parse(text, cb);
    } catch (const Json::parse_error& e) {
        out.errors.push_back(fileLabel + ": malformed JSON: " + e.what());
    } catch (const Json::exception& e) {
        // Numbers beyond a double and the like: well-formed text the library still cannot hold.
        std::string what = e.what();
        // Strips the library's "[json.exception...] " tag, leaving the readable part after the
        // field name.
        if (const auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) what.erase(0, end + 2);
        if (e.id == 406) what += " (out of range)";
        out.errors.push_back(fileLabel + ": field '" + where.field() + "': " + what);
    } catch (const ParsePosition::TooDeep&) {
        out.errors.push_back(fileLabel + ": field '" + where.field() + "': nested deeper than " +
                             std::to_string(ParsePosition::kMaxDepth) + " levels");
    }
    if (!out.errors.empty()) out.value.reset();
    return out;
}

AssetResult<Json> Resources::loadJson(const std::string& resourcePath) {
    // A resource path names a file below the content root; refuse anything that
    // would climb out of it.
    std::filesystem::path rel(resourcePath);
    AssetResult<Json> out;
    for (const auto& part : rel) {
        // Whole components are compared, so a name like "a..b" passes, while "A/../B" is refused
        // even though it would stay inside the root.
        if (part == "..") {
            out.errors.push_back(resourcePath + ": resource path leaves the content folder");
            return out;
        }
    }
    // Joining an absolute path to the root with `/` would discard the root altogether.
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
    // An empty file yields empty text, which parseJson then reports as malformed JSON.
    ss << in.rdbuf();
    return parseJson(ss.str(), file.string());
}

// load and parseText call this once with their final list; loadJson, parseJson and read just
// return errors, so direct callers must log them.
void Resources::logErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) Log::error(e);
}

} // namespace eng
