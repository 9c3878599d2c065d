#pragma once
// A speaker's avatar as shown in a speech panel: its name, the colour of its
// lines and the faces it can make. The player makes one copy per conversation
// from the cast's templates (ConversationAvatarTemplate) and hands it to the
// panels, which place it in their avatar slot.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/AvatarGraphic.h"
#include "game/dialogue/ConversationEnums.h"

namespace game::Conversation {

class ConversationAvatar final : public eng::Component {
public:
    struct FaceClass {
        FaceMode Mode = FaceMode::Normal;
        eng::Ref<eng::GameObject> Object; // authored with some faces; playback does not use it
        std::string AnimName;
        bool IsLoop = true;
    };

    std::string CharacterName;
    std::string DisplayName; // shown over the line; Persian in logical order, may be empty
    eng::Ref<eng::RectTransform> MyRect;
    eng::Ref<AvatarGraphic> AvatarSkeletonGraphic; // may be absent
    eng::Color TextColor = eng::Color::white();
    FaceClass NormalFace;
    std::vector<FaceClass> Faces;

    void awake() override;

    // Hangs the avatar in `parent` (scale 1, anchored at its middle) and shows it with the face `mode`.
    void Active(eng::RectTransform& parent, const std::string& mode);
    // The face whose AnimName matches `name` (case and surrounding blanks
    // ignored, the last match wins); NormalFace when none does.
    void SetMode(const std::string& name);
    // The last face of this mood, always looping; nothing is shown when none has it.
    void SetMode(FaceMode mode);
    void Deactive();
    void Destroy();
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyRect", MyRect); }
};

} // namespace game::Conversation
