#pragma once
// The voice lines of one speaker in the shop: each situation of the speaker's
// VoiceType has a set of alternative clips, played one at a time through the
// shared voice queue. NpcVoice (the customers) and PlayerVoice (the seller)
// are this table over their own situations.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/ui/AudioManager.h"

namespace game {

// Specialised next to each speaker's enum: the situations' names in enum order
// and the speaker's name for messages.
template <class Situation>
struct VoiceNames;

template <class Situation>
class VoiceTable : public eng::Component {
public:
    using VoiceType = Situation;
    static constexpr int VoiceTypeCount = static_cast<int>(VoiceNames<Situation>::names.size());

    struct DialoguesClass {
        std::string Name;
        VoiceType Type{};
        AudioManager::AudioPartPtr AudioPart = std::make_shared<AudioManager::AudioPart>();
        int MaxWait = -1; // authored, not used in playback
        bool Instant = false;
    };
    std::vector<DialoguesClass> Dialogues;

    // The enum name of a value; "" outside the enum.
    [[nodiscard]] static const char* VoiceTypeName(VoiceType type) {
        const int i = static_cast<int>(type);
        return i >= 0 && i < VoiceTypeCount ? VoiceNames<Situation>::names[static_cast<std::size_t>(i)] : "";
    }
    // The enum value of a name; false when it names none.
    [[nodiscard]] static bool ParseVoiceType(const std::string& name, VoiceType& out) {
        for (int i = 0; i < VoiceTypeCount; ++i) {
            if (name == VoiceNames<Situation>::names[static_cast<std::size_t>(i)]) {
                out = static_cast<VoiceType>(i);
                return true;
            }
        }
        return false;
    }

    // Plays one of the situation's clips (nothing when it has no entry or no queue).
    void Play(VoiceType type) {
        for (auto& d : Dialogues) {
            if (d.Type != type) continue;
            if (!d.AudioPart) return;
            d.AudioPart->Instant = d.Instant;
            d.AudioPart->MaxWait = 2.0f;
            if (AudioManager::Instance) AudioManager::Instance->Play(d.AudioPart, d.Instant);
            return;
        }
    }

    // Authoring helpers: entry i follows the enum (type and name); clips cleared; clips set by name.
    void Validate() {
        for (std::size_t i = 0; i < Dialogues.size(); ++i) {
            Dialogues[i].Type = static_cast<VoiceType>(i);
            Dialogues[i].Name = VoiceTypeName(Dialogues[i].Type);
        }
    }
    void ClearClips() {
        for (auto& d : Dialogues) d.AudioPart = std::make_shared<AudioManager::AudioPart>();
    }
    void Editor_SetClicp(const std::string& name, const std::vector<eng::AudioClipPtr>& clips) {
        VoiceType type{};
        if (!ParseVoiceType(name, type)) {
            eng::Log::warning(std::string(VoiceNames<Situation>::speaker) + ": no situation named '" + name + "'");
            return;
        }
        for (auto& d : Dialogues) {
            if (d.Type != type) continue;
            if (!d.AudioPart) d.AudioPart = std::make_shared<AudioManager::AudioPart>();
            d.AudioPart->Name = name;
            d.AudioPart->Clip = clips;
        }
    }
};

} // namespace game
