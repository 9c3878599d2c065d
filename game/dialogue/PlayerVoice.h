/*
 * Gives the seller's seven situations their names and message label, and builds the seller's voice
 * table from VoiceTable.
 */
#pragma once
// The seller's voice lines in the shop.
#include <cstdint>

#include "game/dialogue/VoiceTable.h"

namespace game {

// Each value doubles as an index into the name list, so a new situation goes at the end of both.
enum class PlayerVoiceType : int32_t {
    Ashghal = 0,
    DadanKharidbeMoshtari = 1,
    MoshtariAsabaniMire = 2,
    MoshtariAsabaniMishe = 3,
    MoshtariRaziMire = 4,
    UpgradeMarket = 5,
    VorodMoshtari = 6,
};

template <>
struct VoiceNames<PlayerVoiceType> {
    static constexpr std::array<const char*, 7> names = {"Ashghal",          "DadanKharidbeMoshtari", "MoshtariAsabaniMire",
                                                         "MoshtariAsabaniMishe", "MoshtariRaziMire",   "UpgradeMarket",
                                                         "VorodMoshtari"};
    static constexpr const char* speaker = "PlayerVoice";
};

class PlayerVoice final : public VoiceTable<PlayerVoiceType> {};

} // namespace game
