#pragma once
// A member of a conversation's cast as content describes it: a JSON asset
// under content/dialogue/avatars/ with the speaker's name, line colour, faces
// and drawn look. The player instantiates one live ConversationAvatar per
// conversation from it.
//
// {
//   "CharacterName": "Seller",
//   "DisplayName": "حمید",        (optional) the name the panel shows, Persian in logical order
//   "TextColor": "#FFF4DC",                                   (optional, white)
//   "NormalFace": { "Mode": "Normal", "AnimName": "normal", "IsLoop": true },
//   "Faces": [ { "Mode": "Smile", "AnimName": "smile" } ],    (IsLoop optional, true)
//   "Look": { "Backdrop": "#1F9E96", "Skin": ..., "Hair": ..., "Iris": ...,
//             "Shirt": ..., "Accent": ..., "Lips": ...,
//             "Style": "Short" | "Long" | "Bald" | "Headscarf" | "Cap",
//             "Moustache": false, "Goatee": false, "Glasses": false,
//             "Apron": false, "GreyHair": false }             (every part optional;
//                                                             the whole "Look" optional:
//                                                             no "Look" draws no face)
// }
// Every AnimName must be an animation the avatar graphic knows (AvatarAnimations.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "game/dialogue/AvatarGraphic.h"
#include "game/dialogue/ConversationEnums.h"

namespace game::Conversation {

class ConversationAvatar;

struct ConversationAvatarTemplate final {
    struct Face {
        FaceMode Mode = FaceMode::Normal;
        std::string AnimName;
        bool IsLoop = true;
    };

    std::string Source = "(cast member built in code)";
    std::string CharacterName;
    std::string DisplayName;
    eng::Color TextColor = eng::Color::white();
    Face NormalFace{FaceMode::Normal, "normal", true};
    std::vector<Face> Faces;
    std::optional<AvatarLook> Look; // none: the avatar has no graphic

    // A live copy under `parent`, inactive, with a stretched rectangle.
    ConversationAvatar& Instantiate(eng::GameObject& parent) const;

    // content/<resourcePath>.json, parsed once and shared. Null (errors logged,
    // and appended to `errors` when given) when it is missing or bad.
    [[nodiscard]] static std::shared_ptr<const ConversationAvatarTemplate> Load(const std::string& resourcePath,
                                                                                std::vector<std::string>* errors = nullptr);
    [[nodiscard]] static ConversationAvatarTemplate Parse(const eng::JsonReader& root);
    // A "Look" record over `base`: the parts it names replace the base's, the rest stay
    // (a cast member drawn otherwise for a scene: younger, in an apron).
    [[nodiscard]] static AvatarLook ParseLook(const eng::JsonReader& r, const AvatarLook& base = {});
    static void ClearCache();
};

} // namespace game::Conversation
