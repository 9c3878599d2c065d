#pragma once
// The neighbour outside our shop: touched, the character walks up to them and
// the question of their topics opens (the question screen sits in the street).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "game/dialogue/MultiQuestionData.h"

namespace game::MultiQuestion {
class MultiQuestionSystem;
}

namespace content::story {

class StoryNeighbour final : public eng::Component {
public:
    std::string QuestionPath = "dialogue/questions/Neighbour";
    // How far to his side the character stops.
    float StandOff = 1.6f;

    void awake() override;
    void onTouchUp() override;
    // Walks up and opens the question (what a touch does).
    void Ask();

    [[nodiscard]] const std::shared_ptr<const game::MultiQuestion::MultiQuestionData>& Data() const { return m_data; }

private:
    void open();
    std::shared_ptr<const game::MultiQuestion::MultiQuestionData> m_data;
};

// The question screen: a dimmed page with the column of topic buttons, on a
// canvas between the HUD and the conversation screen.
game::MultiQuestion::MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root);
// The neighbour standing at `x` on the pavement whose top is `groundY`.
void buildNeighbour(eng::GameObject& street, float x, float groundY);

} // namespace content::story
