#pragma once
// A customer's voice lines in the shop: each situation has a set of alternative clips,
// played one at a time through the shared voice queue.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/AudioManager.h"

namespace game {

class NpcVoice final : public eng::Component {
public:
    enum class VoiceType : int32_t {
        GetPocket_Wrong = 0,
        GetPocket_Mix = 1,
        GetPocket_Correct = 2,
        GetPocket_Empty = 3,
        Leave_Angry = 4,
        GettingAngry = 5,
        Enter = 6,
    };
    static constexpr int VoiceTypeCount = 7;
    // The enum name of a value; "" outside the enum.
    [[nodiscard]] static const char* VoiceTypeName(VoiceType type);
    // The enum value of a name; false when it names none.
    [[nodiscard]] static bool ParseVoiceType(const std::string& name, VoiceType& out);

    struct DialoguesClass {
        std::string Name;
        VoiceType Type{};
        AudioManager::AudioPartPtr AudioPart = std::make_shared<AudioManager::AudioPart>();
        int MaxWait = -1; // authored, not used in playback
        bool Instant = false;
    };
    std::vector<DialoguesClass> Dialogues;

    // Plays one of the situation's clips (nothing when it has no entry or no queue).
    void Play(VoiceType type);

    // Authoring helpers: entry i follows the enum (type and name); clips cleared; clips set by name.
    void Validate();
    void ClearClips();
    void Editor_SetClicp(const std::string& name, const std::vector<eng::AudioClipPtr>& clips);
};

} // namespace game
