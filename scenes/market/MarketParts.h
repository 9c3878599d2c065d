#pragma once
// Small pieces every shop builder uses: a sound effect child, a pose drawn as
// a movement, a voice's clips.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/market/Market_PoseMotion.h"

namespace content::market {

using Motion = game::Market_PoseMotion::Motion;

eng::AudioSource& sfx(eng::GameObject& parent, const std::string& name, const std::string& clip, double length);

// Draws one pose parameter as a movement of `g` (see Market_PoseMotion).
game::Market_PoseMotion& motion(eng::GameObject& g, const eng::Ref<game::Market_Pose>& pose, Motion kind, const std::string& trigger,
                                const std::string& flag, float amplitude, float duration = 0.4f, float frequency = 8.0f);

template <class Voice>
void addVoices(Voice& v, const std::string& speaker) {
    v.Dialogues.resize(Voice::VoiceTypeCount);
    v.Validate();
    for (auto& d : v.Dialogues) {
        std::vector<eng::AudioClipPtr> clips;
        for (int alt = 0; alt < 2; ++alt)
            clips.push_back(eng::AudioClip::Create("audio/voices/" + speaker + "_" + d.Name + "_" + std::to_string(alt) + ".wav", 0.6));
        v.Editor_SetClicp(d.Name, clips);
    }
}

} // namespace content::market
