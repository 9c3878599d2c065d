#pragma once
// The phone's keypad: typing, erasing and pasting a gift code, and dialling
// it (the gifts window sends it).
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Text.h"

namespace game::Orvane {

class GiftsWindow;

class Phone final : public eng::Component {
public:
    static constexpr int MaxScreenLength = 20;
    static constexpr float PasteHoldSeconds = 0.75f;
    // On the screen when the dial button is pressed with no code typed (logical Persian).
    static constexpr const char* kEmptyCodeHint = "اول کد را بزن";

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> screenText;
    eng::Ref<eng::AudioSource> dialButtonSoundEffect; // optional: silent keys
    eng::Ref<GiftsWindow> giftsWindow;
    eng::Ref<eng::GameObject> pasteButton;
    static inline eng::Event<int, int> OnCollected;
    // Has meaning only while isTouching is true; ScreenText_Touched sets both.
    float touchTime = 0.0f;
    bool isTouching = false;

    // dialButtonSoundEffect is left out of the required references: the key handlers test it and
    // stay silent without it.
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Root", Root).need("screenText", screenText).need("giftsWindow", giftsWindow).need("pasteButton", pasteButton);
    }
    void start() override;
    void update() override;

    static void Activate();
    void KeypadButton_Click(char character);
    void BackSpaceButton_Click();
    void ResetButton_Click();
    void DialButton_Click();
    void CloseButton_Click();
    void PasteButton_Click();
    void ScreenText_Touched();
    void ScreenText_Detouched();

    [[nodiscard]] const std::string& ScreenText() const { return m_screen; }
    void Show(bool shown);
    [[nodiscard]] bool IsShown() const { return Root && Root->activeSelf(); }
    // The characters of `text` a code may hold (digits, "*", "#"), in order.
    [[nodiscard]] static std::string KeepCodeCharacters(const std::string& text);
    // The code as dialled: every decimal digit (Persian, Arabic-Indic, ...) as
    // its ASCII digit, so that "۱۲۳" and "123" are one code.
    [[nodiscard]] static std::string DialCode(const std::string& text);
    // Whole characters (code points) of a text the screen holds.
    [[nodiscard]] static int CharacterCount(const std::string& text);

private:
    // Takes its text by value, so m_screen itself can be passed in. Go through this when changing
    // the code, or the shown text falls behind m_screen.
    void setScreen(std::string text);
    void playKey();

    std::string m_screen;
};

} // namespace game::Orvane
