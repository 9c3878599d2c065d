/*
 * Binds seven customer situations to VoiceTable, which supplies the playback and name lookup.
 */
#pragma once
// A customer's voice lines in the shop.
#include <cstdint>

#include "game/dialogue/VoiceTable.h"

namespace game {

// Values must run from 0 without gaps, because VoiceTable uses them as indices into names.
enum class NpcVoiceType : int32_t {
    GetPocket_Wrong = 0,
    GetPocket_Mix = 1,
    GetPocket_Correct = 2,
    GetPocket_Empty = 3,
    Leave_Angry = 4,
    GettingAngry = 5,
    Enter = 6,
};

// Must stand before NpcVoice, whose base class reads the size of names.
template <>
struct VoiceNames<NpcVoiceType> {
    static constexpr std::array<const char*, 7> names = {"GetPocket_Wrong", "GetPocket_Mix", "GetPocket_Correct",
                                                         "GetPocket_Empty", "Leave_Angry",   "GettingAngry",
                                                         "Enter"};
    static constexpr const char* speaker = "NpcVoice";
};

class NpcVoice final : public VoiceTable<NpcVoiceType> {};

} // namespace game
