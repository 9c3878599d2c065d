/*
 * Turns an animation name and a time into a face pose. A constant table pairs each name with a
 * play length and a plain function of time, and every public call looks its name up there. Sample
 * first brings the time into the range of one play, then lets the function fill in a fresh pose.
 * Nothing is remembered between calls, so the same name and time give the same face, and the
 * caller keeps the clock.
 */
#include "game/dialogue/AvatarAnimations.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::Conversation {

namespace {

constexpr float kTau = 6.28318530718f;

// A quick blink around `at` seconds: the lids close and open in 0.14 s.
float blink(float t, float at) {
    // The result is a factor for the eye opening: 1 outside the blink, 0.1 at its centre. At 0.035
    // s from the centre it is 0.1 + 0.9 * 0.5 = 0.55.
    const float d = std::fabs(t - at);
    if (d > 0.07f) return 1.0f;
    return 0.1f + 0.9f * (d / 0.07f);
}

float wave(float t, float hz) { return std::sin(kTau * hz * t); }

// Speech: the jaw opens and closes on two beats that do not line up, so it
// does not look like a metronome.
float speech(float t) {
    // The result stays between 0.12 and 0.62, so a talking mouth never closes fully; the slower
    // beat b only scales the peaks of a.
    const float a = std::fabs(wave(t, 2.6f));
    const float b = 0.5f + 0.5f * wave(t, 0.9f);
    return 0.12f + 0.5f * a * (0.55f + 0.45f * b);
}

AvatarPose normal(float t) {
    AvatarPose p;
    p.mouthCurve = 0.15f;
    p.headBob = 0.02f * wave(t, 0.5f);
    p.eyeOpen = blink(t, 2.6f);
    return p;
}

AvatarPose talk(float t) {
    // The talking variants start from their silent pose and overwrite some fields; here the slight
    // smile of normal (0.15) is kept.
    AvatarPose p = normal(t);
    p.mouthOpen = speech(t);
    p.mouthWidth = 0.85f;
    p.browLift = 0.15f * std::fabs(wave(t, 1.3f));
    p.headBob = 0.03f * wave(t, 1.3f);
    p.eyeOpen = blink(t, 1.6f);
    return p;
}

AvatarPose smile(float t) {
    AvatarPose p;
    p.mouthCurve = 0.85f;
    p.mouthWidth = 1.15f;
    p.browLift = 0.25f;
    p.eyeOpen = 0.8f * blink(t, 2.2f);
    p.blush = 0.6f;
    p.headBob = 0.025f * wave(t, 0.66f);
    return p;
}

AvatarPose smileTalk(float t) {
    AvatarPose p = smile(t);
    p.mouthCurve = 0.6f;
    p.mouthOpen = speech(t) * 0.85f;
    p.headBob = 0.035f * wave(t, 1.3f);
    return p;
}

AvatarPose laugh(float t) {
    AvatarPose p;
    p.mouthCurve = 1.0f;
    p.mouthWidth = 1.2f;
    // The absolute value doubles the beat to 5 per second, which makes 8 whole beats in the 1.6 s
    // play, so the loop has no jump.
    p.mouthOpen = 0.55f + 0.2f * std::fabs(wave(t, 2.5f));
    p.browLift = 0.5f;
    p.eyeOpen = 0.3f;
    p.blush = 0.9f;
    p.headBob = 0.06f * std::fabs(wave(t, 2.5f));
    return p;
}

AvatarPose angry(float t) {
    AvatarPose p;
    p.mouthCurve = -0.6f;
    p.mouthWidth = 0.8f;
    p.browTilt = -1.0f;
    p.browLift = -0.5f;
    p.eyeOpen = 0.7f * blink(t, 0.95f);
    p.headShift = 0.025f * wave(t, 3.0f);
    return p;
}

AvatarPose angryTalk(float t) {
    AvatarPose p = angry(t);
    p.mouthOpen = speech(t) * 0.9f;
    p.mouthCurve = -0.4f;
    return p;
}

AvatarPose sad(float t) {
    AvatarPose p;
    p.mouthCurve = -0.8f;
    p.mouthWidth = 0.85f;
    p.browTilt = 1.0f;
    p.browLift = 0.1f;
    p.eyeOpen = 0.55f * blink(t, 3.1f);
    p.headBob = -0.08f + 0.015f * wave(t, 0.25f);
    // Each tear takes 4 s to run down; sad_talk plays for 5 s, so a second tear has gone a quarter
    // of the way when it loops.
    p.tear = std::fmod(t, 4.0f) / 4.0f;
    return p;
}

AvatarPose sadTalk(float t) {
    AvatarPose p = sad(t);
    p.mouthOpen = speech(t) * 0.6f;
    p.mouthCurve = -0.55f;
    return p;
}

AvatarPose fear(float t) {
    AvatarPose p;
    p.mouthCurve = -0.3f;
    p.mouthWidth = 0.7f;
    p.mouthOpen = 0.3f + 0.06f * wave(t, 8.0f);
    p.browTilt = 0.7f;
    p.browLift = 0.9f;
    p.eyeOpen = 1.3f;
    p.headShift = 0.02f * wave(t, 9.0f);
    return p;
}

AvatarPose surprised(float t) {
    // Up in 0.25 s, then settles halfway back.
    const float up = std::clamp(t / 0.25f, 0.0f, 1.0f);
    // k reaches 1 at 0.25 s, holds until 0.6 s and falls to 0.5 at 1.5 s, the end of the play. At
    // 1.05 s settle is 0.25 and k is 0.75.
    const float settle = std::clamp((t - 0.6f) / 0.9f, 0.0f, 1.0f) * 0.5f;
    const float k = up * (1.0f - settle);
    AvatarPose p;
    p.mouthOpen = 0.7f * k;
    p.mouthWidth = 1.0f - 0.45f * k;
    p.browLift = 1.0f * k;
    p.eyeOpen = 1.0f + 0.4f * k;
    p.headBob = 0.08f * k;
    return p;
}

struct Entry {
    const char* name;
    float length;
    AvatarPose (*sample)(float);
};

// The size must match the rows: a spare entry would have a null name, which find would compare
// with a std::string.
constexpr std::array<Entry, 11> kAnimations{{
    {"normal", 4.0f, normal},
    {"talk", 5.0f, talk},
    {"smile", 3.0f, smile},
    {"smile_talk", 5.0f, smileTalk},
    {"laugh", 1.6f, laugh},
    {"angry", 2.0f, angry},
    {"angry_talk", 5.0f, angryTalk},
    {"sad", 4.0f, sad},
    {"sad_talk", 5.0f, sadTalk},
    {"fear", 1.0f, fear},
    {"surprised", 1.5f, surprised},
}};

const Entry* find(const std::string& name) {
    for (const auto& e : kAnimations) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

} // namespace

bool AvatarAnimations::Sample(const std::string& name, float time, bool loop, AvatarPose& out) {
    const Entry* e = find(name);
    if (e == nullptr) return false;
    float t = time < 0.0f ? 0.0f : time;
    // A looping time wraps, so 6.5 s of "normal" samples 2.5 s; otherwise the time stops at the
    // length and the last pose holds. An unknown name has already returned with out untouched.
    t = loop ? std::fmod(t, e->length) : std::min(t, e->length);
    out = e->sample(t);
    return true;
}

bool AvatarAnimations::Has(const std::string& name) { return find(name) != nullptr; }

float AvatarAnimations::Length(const std::string& name) {
    const Entry* e = find(name);
    return e == nullptr ? 0.0f : e->length;
}

std::vector<std::string> AvatarAnimations::Names() {
    std::vector<std::string> out;
    out.reserve(kAnimations.size());
    for (const auto& e : kAnimations) out.emplace_back(e.name);
    return out;
}

} // namespace game::Conversation
