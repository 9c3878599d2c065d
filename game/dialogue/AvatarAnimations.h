#pragma once
// The named face animations an AvatarGraphic plays: each is a pose of the face
// (mouth, brows, eyes, head) as a function of time. Looping is up to the
// caller; a non-looping animation holds its last pose.
//
// The names content may use: "normal", "talk", "smile", "smile_talk",
// "laugh", "angry", "angry_talk", "sad", "sad_talk", "fear", "surprised".
#include <string>
#include <vector>

namespace game::Conversation {

struct AvatarPose final {
    float mouthCurve = 0.0f; // -1 turned down .. +1 a broad smile
    float mouthOpen = 0.0f;  // 0 closed .. 1 wide open
    float mouthWidth = 1.0f; // relative to a resting mouth
    float browTilt = 0.0f;   // -1 inner ends pulled down (cross) .. +1 inner ends raised (worried)
    float browLift = 0.0f;   // -1 lowered .. +1 raised
    float eyeOpen = 1.0f;    // 0 shut .. 1 open, above 1 wide
    float headBob = 0.0f;    // upwards, as a fraction of the head's radius
    float headShift = 0.0f;  // sideways, as a fraction of the head's radius
    float blush = 0.0f;      // 0..1
    float tear = 0.0f;       // 0 none, else how far a tear has run (0..1)
};

class AvatarAnimations final {
public:
    // The pose of `name` (already lower-case) at `time` seconds; false for an unknown name.
    [[nodiscard]] static bool Sample(const std::string& name, float time, bool loop, AvatarPose& out);
    [[nodiscard]] static bool Has(const std::string& name);
    // Seconds of one play; 0 for an unknown name.
    [[nodiscard]] static float Length(const std::string& name);
    [[nodiscard]] static std::vector<std::string> Names();
};

} // namespace game::Conversation
