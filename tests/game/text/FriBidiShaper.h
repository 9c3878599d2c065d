#pragma once
// FriBidi as an independent reference for the shaper: Arabic presentation forms
// and lam–alef ligatures, reordered to right-to-left visual order. Used by the
// tests and the benchmark only.
#include <fribidi.h>

#include <string>
#include <vector>

namespace reference {

class FriBidiShaper final {
public:
    // `out` gets the visual string without the U+FEFF that FriBidi leaves where
    // the alef of a ligature was. False when FriBidi failed (out of memory).
    bool visual(const std::u32string& logical, std::u32string& out) {
        const auto n = static_cast<FriBidiStrIndex>(logical.size());
        out.clear();
        if (n == 0) return true;
        const auto* str = reinterpret_cast<const FriBidiChar*>(logical.data());
        m_types.resize(logical.size());
        m_brackets.resize(logical.size());
        m_levels.resize(logical.size());
        m_joining.resize(logical.size());
        m_vis.assign(str, str + n);
        fribidi_get_bidi_types(str, n, m_types.data());
        fribidi_get_bracket_types(str, n, m_types.data(), m_brackets.data());
        FriBidiParType base = FRIBIDI_PAR_RTL;
        if (fribidi_get_par_embedding_levels_ex(m_types.data(), m_brackets.data(), n, &base, m_levels.data()) == 0) return false;
        fribidi_get_joining_types(str, n, m_joining.data());
        fribidi_join_arabic(m_types.data(), n, m_levels.data(), m_joining.data());
        fribidi_shape(FRIBIDI_FLAGS_ARABIC, m_levels.data(), n, m_joining.data(), m_vis.data());
        if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, m_types.data(), n, 0, base, m_levels.data(), m_vis.data(), nullptr) == 0) {
            return false;
        }
        out.reserve(logical.size());
        for (FriBidiChar c : m_vis) {
            if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c));
        }
        return true;
    }

private:
    std::vector<FriBidiCharType> m_types;
    std::vector<FriBidiBracketType> m_brackets;
    std::vector<FriBidiLevel> m_levels;
    std::vector<FriBidiArabicProp> m_joining;
    std::vector<FriBidiChar> m_vis;
};

} // namespace reference
