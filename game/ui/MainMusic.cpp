/*
 * Runs the music's fades as one small state machine: a request records the current volume, a
 * target and a duration, and update moves the volume along that line frame by frame. A new request
 * overwrites the running fade and starts from the volume of that moment, so turning round midway
 * makes no jump. Losing the focus cuts in without a fade, while its return uses the same fade
 * state.
 */
#include "game/ui/MainMusic.h"

#include "engine/audio/AudioSource.h"
#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

void MainMusic::awake() {
    Instance = this;
    (void)eng::Application::onFocusChanged().subscribe(gameObject(), eng::bind(this, &MainMusic::OnApplicationFocus));
    // Play fades up from whatever volume the source has, so this zero lets the first start rise
    // from silence.
    if (auto* s = MyAudioSource.get()) {
        s->setVolume(0.0f);
        s->Stop();
    }
}

bool MainMusic::IsPlaying() const {
    const auto* s = MyAudioSource.get();
    return s != nullptr && s->isPlaying();
}

void MainMusic::Play() {
    auto* s = MyAudioSource.get();
    if (s == nullptr) return;
    // A track that is still fading out counts as playing: it keeps its place and only its fade
    // turns round, say from 0.2 back up to 0.6.
    if (!s->isPlaying()) {
        UnMute();
        s->Play();
    }
    isLerping = true;
    startValue = s->volume();
    target = MaxVolume;
    t = 0.0f;
    d = FadeTime;
}

void MainMusic::Stop() {
    auto* s = MyAudioSource.get();
    if (s == nullptr || !s->isPlaying()) return;
    isLerping = true;
    startValue = s->volume();
    target = 0.0f;
    t = 0.0f;
    d = FadeTime;
}

void MainMusic::update() {
    if (!isLerping) return;
    auto* s = MyAudioSource.get();
    if (s == nullptr) {
        isLerping = false;
        return;
    }
    t += eng::Time::deltaTime();
    // A zero fade time lands on the target at once.
    f = d > 0.0f ? t / d : 1.0f;
    // With the default 1.5 s from 0 to 0.6, t = 0.75 gives f = 0.5 and a volume of 0.3.
    if (f < 1.0f) {
        s->setVolume(eng::lerpf(startValue, target, f));
        return;
    }
    s->setVolume(target);
    isLerping = false;
    // The exact comparison works because Stop() stores a literal zero in target; nothing is
    // computed.
    if (target == 0.0f) s->Stop();
}

void MainMusic::OnApplicationFocus(bool focus) {
    auto* s = MyAudioSource.get();
    if (s == nullptr || !s->isPlaying()) return;
    // Away from the window the music goes quiet at once and comes back with a fade.
    if (!focus) {
        isLerping = false;
        ducked = true;
        // The lower value wins, so a track already below 0.6 * 0.25 = 0.15 is not made louder by
        // losing the focus.
        s->setVolume(std::min(s->volume(), MaxVolume * DuckFactor));
    } else if (ducked) {
        ducked = false;
        isLerping = true;
        startValue = s->volume();
        target = MaxVolume;
        t = 0.0f;
        d = FadeTime;
    }
}

void MainMusic::Mute() {
    if (auto* s = MyAudioSource.get()) s->setMute(true);
}

void MainMusic::UnMute() {
    if (auto* s = MyAudioSource.get()) s->setMute(false);
}

void MainMusic::Click() {
    if (auto* c = ClickAudioSource.get()) c->Play();
}

} // namespace game
