/*
 * Turns the seller's situations into names and back, and plays or edits the clips attached to
 * them. Playback takes the first entry of the requested type and passes its AudioPart to the
 * shared AudioManager, while the editing helpers rewrite the same Dialogues list.
 */
#include "game/dialogue/PlayerVoice.h"

#include "engine/core/Log.h"

namespace game {

namespace {
// Indexed by the enum's numeric value, so the order must match it.
constexpr const char* kNames[PlayerVoice::VoiceTypeCount] = {"Ashghal", "DadanKharidbeMoshtari", "MoshtariAsabaniMire", "MoshtariAsabaniMishe", "MoshtariRaziMire", "UpgradeMarket", "VorodMoshtari"};
}

const char* PlayerVoice::VoiceTypeName(VoiceType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < VoiceTypeCount ? kNames[i] : "";
}

bool PlayerVoice::ParseVoiceType(const std::string& name, VoiceType& out) {
    for (int i = 0; i < VoiceTypeCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<VoiceType>(i);
            return true;
        }
    }
    return false;
}

void PlayerVoice::Play(VoiceType type) {
    // Only the first match counts; if it has no AudioPart, later duplicates are not tried.
    for (auto& d : Dialogues) {
        if (d.Type != type) continue;
        if (!d.AudioPart) return;
        d.AudioPart->Instant = d.Instant;
        d.AudioPart->MaxWait = 2.0f;
        if (AudioManager::Instance) AudioManager::Instance->Play(d.AudioPart, d.Instant);
        return;
    }
}

// Position decides: entry 2 becomes MoshtariAsabaniMire, and an entry 7 gets an empty name, being
// past the enum.
void PlayerVoice::Validate() {
    for (std::size_t i = 0; i < Dialogues.size(); ++i) {
        Dialogues[i].Type = static_cast<VoiceType>(i);
        Dialogues[i].Name = VoiceTypeName(Dialogues[i].Type);
    }
}

void PlayerVoice::ClearClips() {
    for (auto& d : Dialogues) d.AudioPart = std::make_shared<AudioManager::AudioPart>();
}

void PlayerVoice::Editor_SetClicp(const std::string& name, const std::vector<eng::AudioClipPtr>& clips) {
    VoiceType type{};
    if (!ParseVoiceType(name, type)) {
        eng::Log::warning("PlayerVoice: no situation named '" + name + "'");
        return;
    }
    // Unlike Play, this fills every entry of the type.
    for (auto& d : Dialogues) {
        if (d.Type != type) continue;
        if (!d.AudioPart) d.AudioPart = std::make_shared<AudioManager::AudioPart>();
        d.AudioPart->Name = name;
        d.AudioPart->Clip = clips;
    }
}

} // namespace game
