#pragma once
// Readable failure messages for 16-bit strings (code points in hex) and case names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace texttest {

// Names parameterized cases after their `name` field.
struct ParamName final {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

[[nodiscard]] inline std::string hex(std::u16string_view s) {
    std::string out;
    char buf[8];
    for (char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return "[" + out + "]";
}

[[nodiscard]] inline std::string hex(std::u32string_view s) {
    std::string out;
    char buf[12];
    for (char32_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    if (!out.empty()) out.pop_back();
    return "[" + out + "]";
}

[[nodiscard]] inline std::u16string reversed(std::u16string_view s) { return {s.rbegin(), s.rend()}; }

} // namespace texttest
