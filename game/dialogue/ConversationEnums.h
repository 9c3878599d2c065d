#pragma once
// The small vocabularies of conversations: the speaker's authored mood and the
// speech panel a line goes to, with the names content files use for them.
#include <cstdint>
#include <optional>
#include <string>

namespace game::Conversation {

enum class FaceMode : int32_t { Normal = 0, Angry = 1, Sad = 2, Fear = 3, Smile = 4 };

enum class VisionAlign : int32_t { Right = 0, Left = 1 };

[[nodiscard]] const char* FaceModeName(FaceMode mode);
// Exact names ("Normal", "Angry", ...); nullopt for anything else.
[[nodiscard]] std::optional<FaceMode> ParseFaceMode(const std::string& name);

[[nodiscard]] const char* VisionAlignName(VisionAlign align);
[[nodiscard]] std::optional<VisionAlign> ParseVisionAlign(const std::string& name);

} // namespace game::Conversation
