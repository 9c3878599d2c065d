#pragma once
// The street's people, drawn from shapes in the colours of their conversation
// avatar (dialogue/avatars/<Name>), so the figure on the street and the face
// in the speech panel are plainly the same person.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/dialogue/AvatarGraphic.h"

namespace eng {
class Animator;
}

namespace content::story {

// Follows the pose parameters: the legs swing and the body bobs while
// "Walk", the coat's hem and the hair lean with the wind while "Wind".
class StoryFigureLook final : public eng::Component {
public:
    eng::Ref<eng::Animator> Pose; // may be null: a figure that only stands
    eng::Ref<eng::GameObject> Body;
    eng::Ref<eng::GameObject> LegL;
    eng::Ref<eng::GameObject> LegR;
    eng::Ref<eng::GameObject> ArmL;
    eng::Ref<eng::GameObject> ArmR;
    eng::Ref<eng::GameObject> Hem;
    float Height = 2.6f;

    void update() override;

private:
    float m_phase = 0.0f;
    float m_idle = 0.0f;
};

// Builds a figure whose feet stand at the object's origin; returns its look.
StoryFigureLook& makeStoryFigure(eng::GameObject& root, const game::Conversation::AvatarLook& look, float height, int order);
// The look of a cast member, or a plain one (logged) when the file is missing.
[[nodiscard]] game::Conversation::AvatarLook avatarLook(const std::string& resourcePath);

} // namespace content::story
