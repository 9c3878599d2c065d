#pragma once
// Data assets by resource path: "DataBases/CurrencyDB" is <content>/DataBases/CurrencyDB.json.
// Parsing goes through JsonReader, which records errors that name the file, the
// field and the problem instead of throwing; a bad asset never crashes the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

class JsonReader final {
public:
    // `errors` collects every problem found below this node.
    JsonReader(std::string file, const Json* node, std::string path, std::shared_ptr<std::vector<std::string>> errors);

    [[nodiscard]] bool exists() const { return m_node != nullptr && !m_node->is_null(); }
    [[nodiscard]] bool has(const std::string& key) const;
    [[nodiscard]] bool isArray() const { return m_node != nullptr && m_node->is_array(); }
    [[nodiscard]] bool isObject() const { return m_node != nullptr && m_node->is_object(); }
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] const std::string& file() const { return m_file; }
    [[nodiscard]] const Json* raw() const { return m_node; }

    // A required child: a missing one is an error and yields an empty reader.
    [[nodiscard]] JsonReader child(const std::string& key) const;
    // An optional child: missing yields an empty reader without an error.
    [[nodiscard]] JsonReader optionalChild(const std::string& key) const;
    [[nodiscard]] JsonReader at(std::size_t index) const;
    // Every element of a required array field (an error if it is not an array).
    [[nodiscard]] std::vector<JsonReader> array(const std::string& key) const;
    [[nodiscard]] std::vector<JsonReader> optionalArray(const std::string& key) const;
    [[nodiscard]] std::vector<std::string> keys() const;

    // Required fields: missing or of the wrong type is an error and yields `fallback`.
    [[nodiscard]] std::string str(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] int i32(const std::string& key, int fallback = 0) const;
    [[nodiscard]] int64_t i64(const std::string& key, int64_t fallback = 0) const;
    [[nodiscard]] float f32(const std::string& key, float fallback = 0.0f) const;
    [[nodiscard]] bool boolean(const std::string& key, bool fallback = false) const;
    // Optional fields: missing yields `fallback` silently; a wrong type is an error.
    [[nodiscard]] std::string optStr(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] int optI32(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float optF32(const std::string& key, float fallback = 0.0f) const;
    [[nodiscard]] bool optBool(const std::string& key, bool fallback = false) const;

    // This node's own value.
    [[nodiscard]] std::string asStr(const std::string& fallback = {}) const;
    [[nodiscard]] int asI32(int fallback = 0) const;
    [[nodiscard]] float asF32(float fallback = 0.0f) const;
    [[nodiscard]] bool asBool(bool fallback = false) const;

    // Records a problem at this node (or at the named field below it).
    void fail(const std::string& problem) const;
    void failField(const std::string& key, const std::string& problem) const;
    [[nodiscard]] bool ok() const { return m_errors->empty(); }
    [[nodiscard]] const std::vector<std::string>& errors() const { return *m_errors; }

private:
    [[nodiscard]] std::string fieldPath(const std::string& key) const;
    [[nodiscard]] const Json* get(const std::string& key) const;
    std::string m_file;
    const Json* m_node;
    std::string m_path;
    std::shared_ptr<std::vector<std::string>> m_errors;
};

template <class T>
struct AssetResult final {
    std::optional<T> value;
    std::vector<std::string> errors;
    [[nodiscard]] bool ok() const { return value.has_value() && errors.empty(); }
};

class Resources final {
public:
    // Root folder of content/; set by the executable (defaults to the source tree's content/).
    static void setRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& root();
    [[nodiscard]] static std::filesystem::path pathOf(const std::string& resourcePath, const std::string& ext = ".json");

    // Reads and parses a JSON asset; errors name the file and the problem.
    [[nodiscard]] static AssetResult<Json> loadJson(const std::string& resourcePath);
    [[nodiscard]] static AssetResult<Json> parseJson(const std::string& text, const std::string& fileLabel);

    // Loads and parses a typed asset. `parse` reads fields through the reader; any
    // recorded error makes the result fail, and every error is logged.
    template <class T>
    [[nodiscard]] static AssetResult<T> load(const std::string& resourcePath, const std::function<T(const JsonReader&)>& parse) {
        AssetResult<Json> doc = loadJson(resourcePath);
        AssetResult<T> out;
        if (!doc.value) {
            out.errors = doc.errors;
            logErrors(out.errors);
            return out;
        }
        out = read<T>(*doc.value, pathOf(resourcePath).string(), parse);
        logErrors(out.errors);
        return out;
    }

    // Like `load`, but keeps what `parse` read despite errors, for data that opens with
    // what loaded and leaves the broken entries out (a street, its scenery, its companions).
    // Null only when the file cannot be read as JSON. Every error is logged and, when
    // `errors` is given, appended to it.
    template <class T>
    [[nodiscard]] static std::optional<T> loadKeepingWhatReads(const std::string& resourcePath,
                                                               const std::function<T(const JsonReader&)>& parse,
                                                               std::vector<std::string>* errors) {
        AssetResult<Json> doc = loadJson(resourcePath);
        if (!doc.value) {
            logErrors(doc.errors);
            if (errors != nullptr) errors->insert(errors->end(), doc.errors.begin(), doc.errors.end());
            return std::nullopt;
        }
        auto errs = std::make_shared<std::vector<std::string>>();
        JsonReader r(pathOf(resourcePath).string(), &*doc.value, "", errs);
        std::optional<T> out(std::in_place);
        try {
            *out = parse(r);
        } catch (const Json::exception& e) {
            r.fail(std::string("cannot be read: ") + e.what());
        }
        logErrors(*errs);
        if (errors != nullptr) errors->insert(errors->end(), errs->begin(), errs->end());
        return out;
    }

    // The same for JSON text that is already in memory (`fileLabel` names it in errors).
    template <class T>
    [[nodiscard]] static AssetResult<T> parseText(const std::string& text, const std::string& fileLabel,
                                                  const std::function<T(const JsonReader&)>& parse) {
        AssetResult<Json> doc = parseJson(text, fileLabel);
        AssetResult<T> out;
        if (!doc.value) {
            out.errors = doc.errors;
        } else {
            out = read<T>(*doc.value, fileLabel, parse);
        }
        logErrors(out.errors);
        return out;
    }

    // Parses a document already read; any error is returned (not logged). A
    // library error escaping `parse` becomes an error on the file as well.
    template <class T>
    [[nodiscard]] static AssetResult<T> read(const Json& doc, const std::string& fileLabel,
                                             const std::function<T(const JsonReader&)>& parse) {
        AssetResult<T> out;
        auto errs = std::make_shared<std::vector<std::string>>();
        JsonReader r(fileLabel, &doc, "", errs);
        std::optional<T> value;
        try {
            value.emplace(parse(r));
        } catch (const Json::exception& e) {
            r.fail(std::string("cannot be read: ") + e.what());
        }
        out.errors = *errs;
        if (out.errors.empty()) out.value = std::move(value);
        return out;
    }

    static void logErrors(const std::vector<std::string>& errors);
};

} // namespace eng
