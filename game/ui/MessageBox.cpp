/*
 * Drives one box that serves as a notice or as a question, depending on which buttons are switched
 * on. A request stores its callback, then sets the texts and buttons; a button press plays the
 * click, hides the box and calls the stored callback. Nothing is queued: a request made while the
 * box is open replaces what it shows.
 */
#include "game/ui/MessageBox.h"

#include "engine/core/Application.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/MainMusic.h"

namespace game {

namespace {
// A reference that resolves to null is skipped, so a box with a part missing still shows the rest.
void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->setText(s);
}
void setShown(const eng::Ref<eng::GameObject>& g, bool on) {
    if (auto* p = g.get()) p->setActive(on);
}
} // namespace

void MessageBox::click() {
    if (auto* m = MainMusic::Instance.get()) {
        if (auto* c = m->ClickAudioSource.get()) c->Play();
    }
}

void MessageBox::show(const std::string& line1, const std::string& line2, bool question) {
    click();
    setShown(Box, true);
    // One line goes to the centre, two go above and below it. The texts not in use are emptied
    // because they may still hold the words of the previous message.
    if (line2.empty()) {
        setText(CenterLineText, line1);
        setText(UpLineText, "");
        setText(DownLineText, "");
    } else {
        setText(UpLineText, line1);
        setText(DownLineText, line2);
        setText(CenterLineText, "");
    }
    setShown(OkButtonObj, !question);
    setShown(YesButtonObj, question);
    setShown(NoButtonObj, question);
}

void MessageBox::ShowMessage(const std::string& line1, const std::string& line2, std::function<void()> onEnd) {
    _ShowMessageEnd = std::move(onEnd);
    show(line1, line2, false);
}

void MessageBox::AskMeessage(const std::string& line1, const std::string& line2, std::function<void(bool)> onResult) {
    _AskMessageEnd = std::move(onResult);
    show(line1, line2, true);
}

// The callbacks stay stored after use. A copy is called, so a callback that
// opens the box again (storing a new callback) is safe.
void MessageBox::OnOkClick() {
    click();
    // Hidden before the callback runs: the callback may open the box again, and hiding it
    // afterwards would close that new message.
    Deactive();
    if (auto cb = _ShowMessageEnd) cb();
}

void MessageBox::OnYesClick() {
    click();
    Deactive();
    if (auto cb = _AskMessageEnd) cb(true);
}

void MessageBox::OnNoClick() {
    click();
    Deactive();
    if (auto cb = _AskMessageEnd) cb(false);
}

void MessageBox::Deactive() { setShown(Box, false); }

bool MessageBox::IsShowing() const {
    const auto* b = Box.get();
    return b != nullptr && b->activeSelf();
}

bool MessageBox::AskToQuit() {
    MessageBox* box = Instance.get();
    // False tells the caller that no question was put, so no answer will come from here.
    if (box == nullptr) return false;
    box->AskMeessage(QuitQuestion, QuitNote, [](bool yes) {
        if (yes) {
            eng::Application::quit();
        } else {
            eng::Application::quitDeclined();
        }
    });
    return true;
}

} // namespace game
