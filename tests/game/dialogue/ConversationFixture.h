#pragma once
// A headless world with the conversation screen as the game authors it, the
// game's mixer and global manager, and helpers to make small conversations
// in code and to touch through them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/dialogue/Conversation.h"
#include "scenes/frame/CoreScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/dialogue/ConversationAvatar.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/ConversationVision.h"
#include "game/frame/MainManager.h"

namespace dialogue_test {

using namespace game::Conversation;

// A cast member with a drawn face and the usual faces.
inline std::shared_ptr<const ConversationAvatarTemplate> member(const std::string& name, eng::Color color = eng::Color::white()) {
    ConversationAvatarTemplate t;
    t.CharacterName = name;
    t.TextColor = color;
    t.Faces = {{FaceMode::Smile, "smile", true}, {FaceMode::Normal, "talk", true}, {FaceMode::Angry, "angry", true}};
    t.Look = AvatarLook{};
    return std::make_shared<const ConversationAvatarTemplate>(std::move(t));
}

inline ConversationData::Dialogue line(int speaker, VisionAlign side, std::string text = "سلام دوست من", bool withoutAvatar = false) {
    ConversationData::Dialogue d;
    d.AvatarIndex = speaker;
    d.Vision = side;
    d.DialogueID = std::move(text);
    d.WithoutAvatar = withoutAvatar;
    d.FaceModeAnim = "talk";
    return d;
}

inline std::shared_ptr<const ConversationData> conversation(std::vector<ConversationData::Dialogue> lines, int castSize = 2) {
    ConversationData d;
    d.Source = "test conversation";
    for (int i = 0; i < castSize; ++i) d.Avatars.push_back(member("Speaker" + std::to_string(i)));
    d.Dialogues = std::move(lines);
    return std::make_shared<const ConversationData>(std::move(d));
}

class ConversationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        eng::Input::reset();
        ConversationSystem::StoryGameplay.reset();
        mixer = &content::makeBaseMixer();
        world.instantiate(
            [this](eng::GameObject& g) {
                auto& mm = g.addComponent<game::MainManager>();
                mm.BaseAudioMixer = *mixer;
                system = &content::buildConversation(g);
            },
            "Core");
        world.step();
    }
    void TearDown() override {
        ConversationSystem::StoryGameplay.reset();
        eng::Input::reset();
    }

    ConversationVision& right() { return *system->RightVision; }
    ConversationVision& left() { return *system->LeftVision; }
    [[nodiscard]] bool screenShown() const { return system->ScreenRoot->activeSelf(); }
    [[nodiscard]] float carsDb() const {
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat("Car", db));
        return db;
    }

    // A touch anywhere on the screen (down this frame, up the next).
    void touch() { world.tap({640.0f, 300.0f}); }
    // Steps until the current line is typed and waits for a touch.
    bool waitForLine() {
        return world.stepUntil([this] {
            ConversationVision* v = system->CurrentVision();
            return v != nullptr && v->messageShowEnd;
        }, 2000);
    }
    // Types the current line out and acknowledges it.
    void advance() {
        ASSERT_TRUE(waitForLine());
        touch();
    }
    // Plays to the end, touching through every line; false if it did not end.
    bool playThrough(int maxLines = 50) {
        for (int i = 0; i < maxLines && system->InConversation(); ++i) {
            if (!waitForLine()) return !system->InConversation();
            touch();
        }
        return world.stepUntil([this] { return !system->InConversation(); }, 600);
    }

    eng::AudioMixer* mixer = nullptr;
    ConversationSystem* system = nullptr;
    eng::testing::HeadlessWorld world{1.0f / 60.0f};
};

} // namespace dialogue_test
