/*
 * Keeps a gift code of at most 20 characters as UTF-8 text and edits it by key, backspace, reset
 * and paste. Edits go through setScreen, which holds m_screen and the visible text together; the
 * empty-code hint bypasses it and so never becomes part of the code. Digits stay in the script
 * they were pasted in until dialling, when DialCode turns them into ASCII for the gifts window.
 * The paste button appears once update sees that a touch on the screen has lasted long enough.
 */
#include "game/online/Phone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftsWindow.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace game::Orvane {

namespace {

// The code points of the Unicode decimal digits (Nd) a pasted code may use:
// each block's zero; the nine after it follow.
constexpr char32_t kDigitZeros[] = {0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
                                    0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
                                    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
                                    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10};

// The digit's value, or -1 when `c` is no decimal digit.
int digitValue(char32_t c) {
    // A digit's value is its distance from its block's zero: U+06F3 lies 3 past 0x6F0, so it reads
    // as 3.
    for (char32_t z : kDigitZeros)
        if (c >= z && c <= z + 9) return static_cast<int>(c - z);
    return -1;
}
bool isDecimalDigit(char32_t c) { return digitValue(c) >= 0; }

// The byte where the last whole character of `s` begins.
size_t lastCharacterStart(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx) to the byte that leads them. For "1۲", three
    // bytes long, the answer is 1; for an empty string it is 0.
    size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

// Decodes one UTF-8 sequence at `i` (a bad byte reads as U+FFFD and is skipped).
char32_t decode(const std::string& s, size_t& i, size_t& len) {
    // The caller must keep `i` inside the string; `len` tells it how far to move on.
    const auto b = static_cast<unsigned char>(s[i]);
    len = 1;
    if (b < 0x80) return b;
    // The lead byte's high bits give the sequence length: 110 is two bytes, 1110 three, 11110
    // four. Anything else cannot start a character.
    int n = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<size_t>(n) > s.size()) return 0xFFFD;
    // Masks off the length bits. For "۱" (DB B1), 0xDB & 0x1F is 0x1B, and shifting in 0x31 gives
    // 0x6F1.
    char32_t c = b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cb & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (cb & 0x3F);
    }
    // Set only once every continuation byte has passed. The early returns leave it at 1, so a
    // caller resumes at the very next byte and always makes progress.
    len = static_cast<size_t>(n);
    return c;
}

} // namespace

std::string Phone::KeepCodeCharacters(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const char32_t c = decode(text, i, len);
        // Copies the original bytes, so a Persian digit stays Persian on the screen. Malformed
        // bytes decode to U+FFFD, which is not kept.
        if (c == '*' || c == '#' || isDecimalDigit(c)) out.append(text, i, len);
        i += len;
    }
    return out;
}

std::string Phone::DialCode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const char32_t c = decode(text, i, len);
        const int d = digitValue(c);
        if (d >= 0) out += static_cast<char>('0' + d);
        else out.append(text, i, len);
        i += len;
    }
    return out;
}

int Phone::CharacterCount(const std::string& text) {
    int n = 0;
    // Every character has exactly one byte that is not a continuation byte, so counting those
    // counts characters: "۱۲" is four bytes but 2.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void Phone::start() {
    setScreen("");
    pasteButton->setActive(false);
}

void Phone::update() {
    // Polled each frame while the touch lasts. Lifting the finger later does not hide the button;
    // pasting does.
    if (isTouching && eng::Time::time() - touchTime >= PasteHoldSeconds) {
        pasteButton->setActive(true);
    }
}

void Phone::Activate() {
    if (FetchGifts::Instance) FetchGifts::Instance->Activate();
}

void Phone::Show(bool shown) {
    Root->setActive(shown);
}

void Phone::setScreen(std::string text) {
    m_screen = std::move(text);
    screenText->setText(m_screen);
}

void Phone::playKey() {
    if (dialButtonSoundEffect) dialButtonSoundEffect->Play();
}

void Phone::KeypadButton_Click(char character) {
    if (CharacterCount(m_screen) >= MaxScreenLength) {
        eng::Log::info("screen is full");
        return;
    }
    // The key is a single char, so this adds one character and the length check above is enough.
    setScreen(m_screen + character);
    float pitch = 0.85f;
    // Higher digits sound slightly higher: '0' plays at 0.85 and '9' at 0.985, while '*' and '#'
    // stay at 0.85.
    if (character >= '0' && character <= '9') pitch += static_cast<float>(character - '0') * 0.015f;
    if (dialButtonSoundEffect) dialButtonSoundEffect->setPitch(pitch);
    playKey();
}

void Phone::BackSpaceButton_Click() {
    if (m_screen.empty()) return;
    // A whole character: a Persian digit is two bytes, and half of one is no text.
    m_screen.erase(lastCharacterStart(m_screen));
    setScreen(m_screen);
    playKey();
}

void Phone::ResetButton_Click() {
    setScreen("");
    playKey();
}

void Phone::DialButton_Click() {
    // Nothing typed: nothing to ask the server; the screen says what is missing.
    if (m_screen.empty()) {
        static const PersianChar shaper;
        // Written straight to the text object: m_screen stays empty, so the next key replaces the
        // hint instead of being added to it.
        screenText->setText(utf::toUtf8(shaper.DisplayPersianText(utf::toUtf16(kEmptyCodeHint))));
        eng::Log::info("phone: an empty code is not dialled");
        return;
    }
    giftsWindow->Activate(DialCode(m_screen));
}

void Phone::CloseButton_Click() {
    // While the gifts window is up, the phone behind it stays open.
    if (giftsWindow && giftsWindow->IsShown()) return;
    Show(false);
}

void Phone::PasteButton_Click() {
    pasteButton->setActive(false);
    // What fits of the pasted code, cut between characters.
    std::string pasted = KeepCodeCharacters(eng::Services::clipboard().text());
    std::string kept;
    // Counted in characters, not bytes: with 18 already typed, pasting "12345" keeps "12". With no
    // room left the loop does not run and the screen text is unchanged.
    int room = MaxScreenLength - CharacterCount(m_screen);
    for (size_t i = 0; i < pasted.size() && room > 0;) {
        size_t len = 1;
        (void)decode(pasted, i, len);
        // decode is called for the length alone; appending all `len` bytes keeps a multi-byte
        // digit whole.
        kept.append(pasted, i, len);
        i += len;
        --room;
    }
    setScreen(m_screen + kept);
}

void Phone::ScreenText_Touched() {
    touchTime = eng::Time::time();
    isTouching = true;
}

void Phone::ScreenText_Detouched() { isTouching = false; }

} // namespace game::Orvane
