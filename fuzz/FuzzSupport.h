#pragma once
// Shared by the fuzz targets: the log kept quiet, the input as text, and the
// invariant every loader keeps on bad input: it answers with errors that start
// with the file's name (and no value), never with an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

inline std::string text(const uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Once per process: no echo to stderr (millions of lines), and the real content
// root so that cast members, clips and controllers named by the input resolve.
inline void setUp() {
    static const bool once = [] {
        eng::Log::setEcho(false);
#ifdef FUZZ_CONTENT_DIR
        eng::Resources::setRoot(FUZZ_CONTENT_DIR);
#endif
        return true;
    }();
    (void)once;
}

inline void checkErrorsNameTheFile(const std::vector<std::string>& errors, const std::string& label) {
    for (const auto& e : errors) check(e.rfind(label + ": ", 0) == 0);
}

template <class T>
void checkResult(const eng::AssetResult<T>& r, const std::string& label) {
    checkErrorsNameTheFile(r.errors, label);
    check(r.ok() == r.value.has_value());
    check(r.value.has_value() == r.errors.empty());
}

// Parses `text` with `parse` the way Resources::load does, for loaders that only expose Parse(JsonReader).
template <class T, class Parse>
eng::AssetResult<T> parseAsset(const std::string& text, const std::string& label, Parse parse) {
    eng::AssetResult<eng::Json> doc = eng::Resources::parseJson(text, label);
    if (!doc.value) {
        checkErrorsNameTheFile(doc.errors, label);
        check(!doc.errors.empty());
        eng::AssetResult<T> out;
        out.errors = doc.errors;
        return out;
    }
    return eng::Resources::read<T>(*doc.value, label, std::function<T(const eng::JsonReader&)>(parse));
}

} // namespace fuzz
