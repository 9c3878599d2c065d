/*
 * PlayOther only records where each source's fade starts and ends and sets it playing; update then
 * moves the volumes frame by frame and stops a source whose fade ended near zero.
 */
#include "game/story/street/Story_AmbientSfx.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace game {

void Story_AmbientSfx::PlayOther(OtherType type) {
    for (OA& o : Others) {
        eng::AudioSource* s = o.Source.get();
        if (s == nullptr) continue;
        o.targetLerp = o.Type == type ? o.TargetVolume : 0.0f;
        // The fade starts from the volume heard now, so a call in the middle of another fade turns
        // it round without a jump.
        o.startLerp = s->volume();
        o.lerpT = 0.0f;
        o.lerpD = kFadeSeconds;
        o.lerpF = 0.0f;
        o.isLerp = true;
        s->Play();
    }
}

void Story_AmbientSfx::update() {
    const float dt = eng::Time::deltaTime();
    for (OA& o : Others) {
        if (!o.isLerp) continue;
        eng::AudioSource* s = o.Source.get();
        if (s == nullptr) {
            o.isLerp = false;
            continue;
        }
        o.lerpT += dt;
        o.lerpF = std::clamp(o.lerpT / o.lerpD, 0.0f, 1.0f);
        s->setVolume(o.startLerp + (o.targetLerp - o.startLerp) * o.lerpF);
        if (o.lerpF < 1.0f) continue;
        o.isLerp = false;
        if (o.targetLerp < kSilent) s->Stop();
    }
}

} // namespace game
