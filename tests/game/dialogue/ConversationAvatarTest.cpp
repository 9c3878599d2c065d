// The avatar's face: chosen by name as content spells it, and drawn so that
// each mood reads differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/dialogue/AvatarAnimations.h"
#include "tests/game/dialogue/ConversationFixture.h"

namespace dialogue_test {
namespace {

// One request for a face by name, with the animation and loop flag that should end up on track
// zero. The name field becomes the test's suffix.
struct FaceCase {
    const char* name;
    const char* requested;
    const char* played;
    bool loop;
};

// ConversationTest already derives from ::testing::Test, so the parameter comes in through the
// bare interface; TestWithParam would bring a second Test base.
class FaceByName : public ConversationTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceByName, PicksTheMatchingFaceOrTheNormalOne) {
    const FaceCase& c = GetParam();
    ConversationAvatarTemplate t;
    t.CharacterName = "A";
    t.NormalFace = {FaceMode::Normal, "normal", true};
    // The two "surprised" entries differ in their loop flag alone, so the flag on the track tells
    // which of them was picked.
    t.Faces = {{FaceMode::Smile, "smile", true},
               {FaceMode::Smile, "smile_talk", true},
               {FaceMode::Fear, "surprised", true},
               {FaceMode::Fear, "surprised", false}, // the last match wins
               {FaceMode::Sad, "", true}};
    // A look is what gives the avatar a graphic; without one AvatarSkeletonGraphic stays empty and
    // there is no track to read.
    t.Look = AvatarLook{};
    ConversationAvatar& avatar = t.Instantiate(*system->CastRoot);
    // Besides choosing the face, this moves the avatar from the cast root to the panel's place,
    // which the parent check at the end confirms.
    avatar.Active(*right().AvatarPlaceRect, c.requested);
    const auto& track = avatar.AvatarSkeletonGraphic->Track0();
    EXPECT_EQ(track.Animation, c.played);
    EXPECT_EQ(track.Loop, c.loop);
    EXPECT_EQ(avatar.gameObject().parent(), &right().AvatarPlaceRect->gameObject());
}

// A match ignores case and outer blanks, yet the track holds the name as the face list spells it:
// "  SMILE_talk\t" plays "smile_talk".
INSTANTIATE_TEST_SUITE_P(Conversation, FaceByName,
                         ::testing::Values(FaceCase{"Exact", "smile", "smile", true},
                                           FaceCase{"CaseAndBlanksIgnored", "  SMILE_talk\t", "smile_talk", true},
                                           FaceCase{"LastMatchWins", "surprised", "surprised", false},
                                           FaceCase{"NoMatchShowsNormal", "grin", "normal", true},
                                           FaceCase{"EmptyShowsNormal", "", "normal", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both faces are authored with loop off, yet the track loops. A face picked by name keeps its
// authored flag instead, as the "surprised" case above shows.
TEST_F(ConversationTest, FaceByMoodTakesTheLastFaceOfThatMoodAndAlwaysLoops) {
    ConversationAvatarTemplate t;
    t.Faces = {{FaceMode::Angry, "angry", false}, {FaceMode::Angry, "angry_talk", false}};
    t.Look = AvatarLook{};
    ConversationAvatar& avatar = t.Instantiate(*system->CastRoot);
    avatar.SetMode(FaceMode::Angry);
    EXPECT_EQ(avatar.AvatarSkeletonGraphic->Track0().Animation, "angry_talk");
    EXPECT_TRUE(avatar.AvatarSkeletonGraphic->Track0().Loop);
}

TEST_F(ConversationTest, AnAvatarWithoutAGraphicIgnoresFaces) {
    ConversationAvatarTemplate t;
    // No look is set, so no graphic is made. Both ways of choosing a face must cope with that, and
    // the avatar object must still be active afterwards.
    t.CharacterName = "Voice";
    ConversationAvatar& avatar = t.Instantiate(*system->CastRoot);
    EXPECT_FALSE(avatar.AvatarSkeletonGraphic);
    avatar.Active(*right().AvatarPlaceRect, "smile");
    avatar.SetMode(FaceMode::Smile);
    EXPECT_TRUE(avatar.gameObject().activeSelf());
}

// ------------------------------------------------------------------ the faces themselves

AvatarPose at(const std::string& name, float t, bool loop = true) {
    AvatarPose p;
    // ASSERT cannot be used in a function that returns a value. An unknown name is recorded as a
    // failure and the pose is returned as it stands.
    EXPECT_TRUE(AvatarAnimations::Sample(name, t, loop, p)) << name;
    return p;
}

// Finds the widest mouth over samples 0.05 apart from 0 up to 1, because a talking mouth may
// happen to be shut at a single instant.
float maxOpen(const std::string& name) {
    float m = 0.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.05f) m = std::max(m, at(name, t).mouthOpen);
    return m;
}

TEST(AvatarFaces, EachMoodReadsDifferently) {
    // These four are sampled at the same time, so differences come from the mood and not from the
    // moment. Brow tilt below zero is cross, above zero worried.
    const AvatarPose normal = at("normal", 0.5f);
    const AvatarPose smile = at("smile", 0.5f);
    const AvatarPose angry = at("angry", 0.5f);
    const AvatarPose sad = at("sad", 0.5f);
    EXPECT_GT(smile.mouthCurve, normal.mouthCurve + 0.5f) << "a smile turns the mouth up";
    EXPECT_GT(smile.blush, 0.0f);
    EXPECT_LT(angry.browTilt, -0.5f) << "cross brows";
    EXPECT_LT(angry.mouthCurve, 0.0f);
    EXPECT_GT(sad.browTilt, 0.5f) << "worried brows";
    EXPECT_LT(sad.mouthCurve, -0.5f);
    EXPECT_LT(sad.eyeOpen, normal.eyeOpen);
    EXPECT_GT(at("fear", 0.2f).eyeOpen, 1.0f) << "wide eyes";
    // Talking moves the mouth; the resting faces keep it shut.
    EXPECT_GT(maxOpen("talk"), 0.4f);
    EXPECT_GT(maxOpen("smile_talk"), 0.3f);
    EXPECT_GT(maxOpen("angry_talk"), 0.3f);
    // An exact zero is meant: a resting mouth may not open at any sample, not even slightly.
    EXPECT_EQ(maxOpen("normal"), 0.0f);
    EXPECT_EQ(maxOpen("smile"), 0.0f);
}

TEST(AvatarFaces, ANonLoopingFaceHoldsItsLastPoseALoopingOneStartsOver) {
    const float len = AvatarAnimations::Length("surprised");
    const AvatarPose end = at("surprised", len, false);
    // At 3.3 lengths a looping face would be 0.3 of the way through its fourth pass. Matching the
    // end pose therefore shows that it holds.
    const AvatarPose later = at("surprised", len * 3.3f, false);
    EXPECT_FLOAT_EQ(later.eyeOpen, end.eyeOpen);
    EXPECT_FLOAT_EQ(later.mouthOpen, end.mouthOpen);
    const float talkLen = AvatarAnimations::Length("talk");
    // Compared with a tolerance, since adding a whole length and wrapping it away again can cost a
    // few float bits.
    EXPECT_NEAR(at("talk", 0.3f).mouthOpen, at("talk", talkLen + 0.3f).mouthOpen, 1e-4f);
}

TEST_F(ConversationTest, TheGraphicPlaysOnTrackZeroAndKeepsItsFaceForUnknownNames) {
    ConversationAvatarTemplate t;
    t.Look = AvatarLook{};
    ConversationAvatar& avatar = t.Instantiate(*system->CastRoot);
    AvatarGraphic& g = *avatar.AvatarSkeletonGraphic;
    ASSERT_TRUE(g.SetAnimation(0, "talk", true));
    eng::Log::Capture log;
    EXPECT_FALSE(g.SetAnimation(0, "dance", true));
    // "smile" is a known face, so it is the track number 1 that gets this refused.
    EXPECT_FALSE(g.SetAnimation(1, "smile", true));
    EXPECT_EQ(g.Track0().Animation, "talk");
    EXPECT_EQ(log.count("no face animation 'dance'"), 1u);
}

} // namespace
} // namespace dialogue_test
