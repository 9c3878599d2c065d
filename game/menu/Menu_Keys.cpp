/*
 * Lists the keys of each action and changes them one action at a time. OnRowClick stores the
 * action in m_waiting and shows the cover; update then looks for a press each frame and ends in a
 * cancel, a new binding or a refusal, kept in m_outcome. Each of these endings goes through
 * stopListening, which empties m_waiting and so makes update idle again. Messages are built in
 * logical order and shaped in say, just before they are shown.
 */
#include "game/menu/Menu_Keys.h"

#include "engine/core/Input.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace game {

namespace {

std::string shaped(const std::string& logical) {
    // Built on the first call and reused by later ones.
    static const PersianChar shaper;
    return utf::toUtf8(shaper.DisplayPersianText(utf::toUtf16(logical)));
}

} // namespace

const char* Menu_Keys::ActionLabel(eng::Action a) {
    switch (a) {
    case eng::Action::Left: return "چپ";
    case eng::Action::Right: return "راست";
    case eng::Action::Up: return "بالا";
    case eng::Action::Down: return "پایین";
    case eng::Action::Confirm: return "تأیید";
    case eng::Action::Back: return "بازگشت";
    case eng::Action::Pause: return "مکث";
    case eng::Action::Skip: return "رد کردن";
    }
    return "";
}

std::string Menu_Keys::TakenMessage(eng::Action owner) {
    return std::string("این کلید برای «") + ActionLabel(owner) + "» است؛ اول آن را عوض کن";
}

std::string Menu_Keys::ReservedMessage() {
    return "این کلید کار خودش را در بازی دارد و عوض نمی‌شود";
}

std::string Menu_Keys::KeyLabel(const std::string& key) {
    if (key == "Return") return "Enter";
    // A single small letter is shown as its capital: "d" is 3 past 'a', so it becomes 'A' + 3,
    // "D". Longer names pass through unchanged.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
    return key;
}

void Menu_Keys::Active() {
    m_waiting.reset();
    m_outcome = Outcome::None;
    _obj->setActive(true);
    _listening->setActive(false);
    say("");
    refresh();
}

void Menu_Keys::Deactive() {
    // Ends a wait still open, so the page does not go on taking keys after it is hidden.
    stopListening();
    _obj->setActive(false);
}

void Menu_Keys::refresh() {
    for (int i = 0; i < eng::kActionCount; ++i) {
        const auto a = static_cast<eng::Action>(i);
        if (eng::Text* t = _keyTexts[static_cast<std::size_t>(i)].get()) {
            std::string shown;
            // Several keys are joined with a slash: "a" and "Return" show as "A / Enter".
            for (const std::string& k : eng::Actions::keys(a)) shown += (shown.empty() ? "" : " / ") + KeyLabel(k);
            // Escape always goes back besides the chosen key.
            if (a == eng::Action::Back) shown += " / Esc";
            t->setText(shown);
        }
    }
}

void Menu_Keys::say(const std::string& logicalPersian) {
    _message->setText(logicalPersian.empty() ? std::string() : shaped(logicalPersian));
}

void Menu_Keys::OnRowClick(eng::Action a) {
    m_waiting = a;
    _listening->setActive(true);
    say(std::string("کلید تازه‌ی «") + ActionLabel(a) + "» را بزن");
}

void Menu_Keys::stopListening() {
    // Back on the page, the row just changed keeps the focus.
    if (m_waiting && _scope) _scope->first = _rows[static_cast<std::size_t>(*m_waiting)];
    // Emptied only after the focus line above has read which row was waiting.
    m_waiting.reset();
    _listening->setActive(false);
}

void Menu_Keys::OnDefaultsClick() {
    stopListening();
    eng::Actions::resetToDefaults();
    m_outcome = Outcome::Defaults;
    say("کلیدهای اول برگشتند");
    refresh();
}

void Menu_Keys::update() {
    if (!m_waiting) return;
    // A tap anywhere gives up: a pointer or touch player is never stuck waiting for a key.
    if (eng::Input::pointerDown()) {
        stopListening();
        m_outcome = Outcome::Cancelled;
        say("");
        return;
    }
    std::string pressed;
    for (const std::string& k : eng::Input::keysDown()) {
        // The controller's buttons are fixed; only its B (back) means something here.
        if (k.rfind("Pad", 0) == 0 && k != "PadB") continue;
        // With several keys down in one frame the last one listed wins, but a cancel key ends the
        // search at once.
        pressed = k;
        if (k == "Escape" || k == "PadB") break;
    }
    if (pressed.empty()) return;
    // This press is the answer; nothing else on the screen acts on it.
    eng::Input::consumeKeyDown(pressed);
    const eng::Action a = *m_waiting;
    if (pressed == "Escape" || pressed == "PadB") {
        stopListening();
        m_outcome = Outcome::Cancelled;
        say("");
        return;
    }
    // Filled when the key belongs to another action; a refusal that leaves it empty means the key
    // is reserved.
    std::optional<eng::Action> owner;
    if (eng::Actions::rebind(a, pressed, owner)) {
        m_outcome = Outcome::Bound;
        say(std::string("«") + ActionLabel(a) + "» حالا با این کلید است");
    } else if (owner) {
        m_outcome = Outcome::Taken;
        say(TakenMessage(*owner));
    } else {
        m_outcome = Outcome::Reserved;
        say(ReservedMessage());
    }
    // A refused key ends the wait too: the reason stays on the page, and the row must be chosen
    // again for another try.
    stopListening();
    refresh();
}

} // namespace game
