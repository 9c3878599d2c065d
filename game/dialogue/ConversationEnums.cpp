/*
 * Translates the conversation enums to and from their content names, using one table per enum for
 * both directions so the two cannot disagree. A new enum value needs a row here, or its name comes
 * back empty and content cannot select it.
 */
#include "game/dialogue/ConversationEnums.h"

#include <array>
#include <utility>

namespace game::Conversation {

namespace {
constexpr std::array<std::pair<FaceMode, const char*>, 5> kFaces{{
    {FaceMode::Normal, "Normal"},
    {FaceMode::Angry, "Angry"},
    {FaceMode::Sad, "Sad"},
    {FaceMode::Fear, "Fear"},
    {FaceMode::Smile, "Smile"},
}};
constexpr std::array<std::pair<VisionAlign, const char*>, 2> kSides{{
    {VisionAlign::Right, "Right"},
    {VisionAlign::Left, "Left"},
}};
} // namespace

const char* FaceModeName(FaceMode mode) {
    for (const auto& [m, n] : kFaces) {
        if (m == mode) return n;
    }
    return "";
}

std::optional<FaceMode> ParseFaceMode(const std::string& name) {
    for (const auto& [m, n] : kFaces) {
        // Compares the characters exactly, case included: "Smile" is found, "smile" gives nullopt.
        if (name == n) return m;
    }
    return std::nullopt;
}

const char* VisionAlignName(VisionAlign align) {
    for (const auto& [a, n] : kSides) {
        if (a == align) return n;
    }
    return "";
}

std::optional<VisionAlign> ParseVisionAlign(const std::string& name) {
    for (const auto& [a, n] : kSides) {
        if (name == n) return a;
    }
    return std::nullopt;
}

} // namespace game::Conversation
