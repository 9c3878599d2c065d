#pragma once
// A staged chain of conversations played on top of the street. The first
// job whose start event holds and whose end event does not is played, its
// conversations one after the other; at the end it announces its end event,
// may reach the next checkpoint, and asks to be taken away.
#include <memory>
#include <string>
#include <vector>

#include "game/story/additive/AdditiveBase.h"
#include "game/story/street/Story_AmbientSfx.h"

namespace game::Conversation {
struct ConversationData;
}

namespace game {

class Story_CustomScene final : public StoryAdditive::AdditiveBase {
public:
    struct Job {
        std::string StartEvent;
        std::string EndEvent;
        std::vector<std::shared_ptr<const Conversation::ConversationData>> Datas;
        bool ReachCheckPoint = false;
    };

    // The background sound played while the scene is told; the street's own comes back after it.
    Story_AmbientSfx::OtherType AmbientType = Story_AmbientSfx::OtherType::Street;
    std::vector<Job> Jobs;
    int doJob = -1;
    int currentData = 0;
    float Gap = 0.1f; // seconds between one conversation's end and the next one's start

    void Init() override;
    void doThisJob(int i);
    void EndAdditive(bool isDone) override { AdditiveBase::EndAdditive(isDone); }
    using AdditiveBase::EndAdditive;

private:
    void applyAmbience();
    void play(int i);
    void advance();
    void finish();
};

} // namespace game
