#pragma once
// The film scenes of the episode on show (its opening, its closing films), the
// full-screen film layer they share, and the custom scenes the episodes' data
// names, played on top of the street.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string>

namespace eng {
class Engine;
}

namespace content {

inline constexpr const char* kStartCinematicScene = "Story_E01_StartCinematic";
inline constexpr const char* kEndCinematicScene = "Story_E01_EndCinematic";

void buildStartCinematicScene(eng::Scene& scene);
void buildEndCinematicScene(eng::Scene& scene);
// A custom scene of `streetFile` (a page, its title, its jobs' conversations).
void buildCustomScene(eng::Scene& scene, const std::string& streetFile, const std::string& name);
// Registers every custom scene the episodes' streets name under its own name.
void registerCustomScenes(eng::Engine& engine);

namespace story {
// The film layer (VideoPlayerSystem): a root canvas over everything.
void buildVideoLayer(eng::Scene& scene);
} // namespace story

} // namespace content
