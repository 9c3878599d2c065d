#pragma once
// A staged chain of conversations played on top of the street. The first
// job whose start event holds and whose end event does not is played, its
// conversations one after the other; at the end it announces its end event,
// may reach the next checkpoint, and asks to be taken away.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/story/additive/AdditiveBase.h"
#include "game/story/street/Story_AmbientSfx.h"

namespace eng {
class CanvasGroup;
class Image;
}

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
    // The title over a stage (none over a page, which holds its own): shown at the
    // start, faded out over the last second of TitleSeconds.
    eng::Ref<eng::CanvasGroup> Title;
    float TitleSeconds = 6.0f;
    // How dark the conversation's backdrop is over a stage (0 .. 1; below 0 leaves it
    // as it is): the stage is drawn to be seen under the talk. Put back when the scene is gone.
    float BackdropAlpha = -1.0f;
    // MyCamera (a stage's): shown while the scene is on, the street's camera
    // standing aside until the scene is gone, then shown again as it was.

    void Init() override;
    void doThisJob(int i);
    void EndAdditive(bool isDone) override { AdditiveBase::EndAdditive(isDone); }
    using AdditiveBase::EndAdditive;
    void update() override;
    void onDestroy() override;

private:
    void takeCamera();
    void lightenBackdrop();
    void applyAmbience();
    void play(int i);
    void advance();
    void finish();

    eng::Ref<eng::Camera> m_streetCamera;
    eng::Ref<eng::Image> m_backdrop;
    eng::Color m_backdropWas;
    float m_time = 0.0f;
};

} // namespace game
