#pragma once
// The first episode's two film scenes, the full-screen film layer they share,
// and the test episode's scene played on top of the street.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

inline constexpr const char* kStartCinematicScene = "Story_E01_StartCinematic";
inline constexpr const char* kEndCinematicScene = "Story_E01_EndCinematic";
inline constexpr const char* kMemoryScene = "Story_E01_Memory";

void buildStartCinematicScene(eng::Scene& scene);
void buildEndCinematicScene(eng::Scene& scene);
void buildMemoryScene(eng::Scene& scene);

namespace story {
// The film layer (VideoPlayerSystem): a root canvas over everything.
void buildVideoLayer(eng::Scene& scene);
} // namespace story

} // namespace content
