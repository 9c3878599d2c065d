#pragma once
// A conversation: its cast and its lines in playing order. Content keeps each
// one as a JSON asset under content/conversations/ (resource path
// "conversations/Tip01" is content/conversations/Tip01.json):
//
// {
//   "Avatars": [ "dialogue/avatars/Seller", "dialogue/avatars/Farid" ],   the cast
//   "IsStartWithCustomSound": false,                                        (optional)
//   "StartSound": { "file": "audio/....wav", "length": 1.2 },               (needed with the flag)
//   "Dialogues": [
//     { "AvatarIndex": 1,               index into Avatars (optional, 0)
//       "WithoutAvatar": false,         (optional)
//       "DialogueID": "سلام!",          the line, in logical order as typed: it is shaped when shown
//       "IsAudible": true,              (optional)
//       "AudioClip": { "file": ..., "length": ... },   (optional)
//       "FaceMode": "Smile",            (optional: Normal, Angry, Sad, Fear, Smile)
//       "FaceModeAnim": "smile_talk",   (optional) the face the speaker shows
//       "Vision": "Right",              the panel: Right or Left
//       "isCustomColor": false,         (optional)
//       "TextColor": "#FFFFFF" }        (optional, white)
//   ]
// }
//
// Loading checks the whole file: unknown fields, wrong types, a cast member
// that cannot be loaded, a line that names a speaker outside the cast, an
// empty line, and lines stored already shaped. Every problem names the file
// and the field; a conversation with problems is not loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationAvatarTemplate.h"
#include "game/dialogue/ConversationEnums.h"

namespace game::Conversation {

struct ConversationData final {
    struct Dialogue {
        int AvatarIndex = 0;
        bool WithoutAvatar = false;
        std::string DialogueID;
        bool IsAudible = true;
        eng::AudioClipPtr AudioClip;
        Conversation::FaceMode FaceMode = Conversation::FaceMode::Normal;
        std::string FaceModeAnim;
        VisionAlign Vision = VisionAlign::Right;
        bool isCustomColor = false;
        eng::Color TextColor = eng::Color::white();
    };

    std::string Source = "(conversation built in code)";
    std::vector<std::shared_ptr<const ConversationAvatarTemplate>> Avatars;
    bool IsStartWithCustomSound = false;
    eng::AudioClipPtr StartSound;
    std::vector<Dialogue> Dialogues;

    // Problems a player would trip over (speakers outside the cast, a start
    // sound flag without a sound), each naming Source and the line.
    [[nodiscard]] std::vector<std::string> Validate() const;

    // Parsed once and shared; null (errors logged) when missing or bad.
    [[nodiscard]] static std::shared_ptr<const ConversationData> Load(const std::string& resourcePath);
    // Not cached; every problem is returned (and logged).
    [[nodiscard]] static eng::AssetResult<ConversationData> LoadAsset(const std::string& resourcePath);
    [[nodiscard]] static eng::AssetResult<ConversationData> ParseText(const std::string& jsonText, const std::string& label);
    [[nodiscard]] static ConversationData Parse(const eng::JsonReader& root);
    static void ClearCache();

    // Authoring helpers that rewrite alternate lines (even lines are 0, 2, 4, ...).
    void Editor_SetErfan1to2();     // even lines: speaker 1, right panel, with avatar
    void Editor_SetErfan1to1();     // odd lines: speaker 0, with avatar
    void Editor_SetErfanLeftto1();  // odd lines to the left panel
    void Editor_SetErfanRightto1(); // odd lines to the right panel
    void Editor_SetErfanLeftto2();  // even lines to the left panel
    void Editor_SetErfanRightto2(); // even lines to the right panel
    void Editor_SetInvertAlign();   // every line to the other panel
    void Editor_Save() {}
    void _SetDirty() {}
};

} // namespace game::Conversation
