// The JSON reader over any bytes: parsing never throws, and every accessor of
// JsonReader on every node of what parsed answers a value or records an error
// that names the file, never an exception.
#include "fuzz/FuzzSupport.h"

namespace {

const std::string kLabel = "fuzz.json";

void walk(const eng::JsonReader& r, int depth) {
    (void)r.asStr();
    (void)r.asI32();
    (void)r.asF32();
    (void)r.asBool();
    (void)r.size();
    if (depth > 300) return; // the parser refuses deeper documents
    if (r.isObject()) {
        for (const auto& key : r.keys()) {
            (void)r.str(key);
            (void)r.i32(key);
            (void)r.i64(key);
            (void)r.f32(key);
            (void)r.boolean(key);
            (void)r.optStr(key);
            (void)r.optI32(key);
            (void)r.optF32(key);
            (void)r.optBool(key);
            (void)r.optionalArray(key);
            walk(r.child(key), depth + 1);
        }
        (void)r.child("missing field");
        (void)r.array("missing array");
    } else if (r.isArray()) {
        for (std::size_t i = 0; i < r.size(); ++i) walk(r.at(i), depth + 1);
        (void)r.at(r.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string input = fuzz::text(data, size);
    eng::AssetResult<eng::Json> doc = eng::Resources::parseJson(input, kLabel);
    fuzz::checkErrorsNameTheFile(doc.errors, kLabel);
    fuzz::check(doc.value.has_value() == doc.errors.empty());
    if (!doc.value) return 0;
    auto errors = std::make_shared<std::vector<std::string>>();
    const eng::JsonReader root(kLabel, &*doc.value, "", errors);
    walk(root, 0);
    fuzz::checkErrorsNameTheFile(*errors, kLabel);
    return 0;
}
