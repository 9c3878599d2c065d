/*
 * Provides the helpers the shop builders call to add a sound child or attach a pose-driven
 * movement.
 */
#include "scenes/market/MarketParts.h"

namespace content::market {

eng::AudioSource& sfx(eng::GameObject& parent, const std::string& name, const std::string& clip, double length) {
    auto& g = parent.createChild(name);
    auto& s = g.addComponent<eng::AudioSource>(eng::AudioClip::Create(clip, length));
    // Building the scene must not sound the effect, so it waits for an explicit play.
    s.setPlayOnAwake(false);
    s.setOutputMixerGroup("Sfx");
    return s;
}

game::Market_PoseMotion& motion(eng::GameObject& g, const eng::Ref<game::Market_Pose>& pose, Motion kind, const std::string& trigger,
                                const std::string& flag, float amplitude, float duration, float frequency) {
    auto& m = g.addComponent<game::Market_PoseMotion>();
    m.Pose = pose;
    m.Kind = kind;
    m.Trigger = trigger;
    m.Bool = flag;
    m.Amplitude = amplitude;
    m.Duration = duration;
    m.Frequency = frequency;
    // Returned so the caller can set fields the parameters don't cover, as the time board does
    // with SpeedFloat.
    return m;
}

} // namespace content::market
