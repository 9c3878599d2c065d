#pragma once
// The scene's Persian shaper: authored Persian text in logical order in,
// presentation forms in display order out, for the text components.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/text/PersianChar.h"

class PersianLang final : public eng::Component {
public:
    static inline eng::Ref<PersianLang> Instance;

    void awake() override;
    void start() override;

    // UTF-8 in and out, as the UI texts hold them; ill-formed input shows U+FFFD.
    [[nodiscard]] std::string GetText(const std::string& text);
    [[nodiscard]] std::u16string GetText(std::u16string_view text);

    // Made when the component starts.
    std::optional<PersianChar> convertor;

private:
    PersianChar& shaper();
};
