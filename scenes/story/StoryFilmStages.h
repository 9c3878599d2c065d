#pragma once
// The stage sets the episodes' films are shot on: scenes that play a
// few seconds of the street, its people and Persian titles, driven by time
// alone so that any frame can be rendered on its own. tools/make_films.sh
// renders them frame by frame with the game's renderer and encodes the films.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {
class Camera;
class Engine;
}

namespace content {

inline constexpr const char* kFilmStageStart = "FilmStage_E01_Start";
inline constexpr const char* kFilmStageEnd1 = "FilmStage_E01_End_1";
inline constexpr const char* kFilmStageEnd2 = "FilmStage_E01_End_2";

void buildFilmStageStart(eng::Scene& scene);
void buildFilmStageEnd1(eng::Scene& scene);
void buildFilmStageEnd2(eng::Scene& scene);

// A stage set written as data (content/<resourcePath>.json): the sky, the
// street or the stars, lights, people and their walks, titles and captions.
void buildFilmStageFromData(eng::Scene& scene, const std::string& resourcePath);
// The same data drawn live, under a scene's conversations: placed at `place`, far from
// the street, with its own camera (returned; null when none was made) and its
// canvases sorted at `canvasOrder`; it has no end and fades in only as its grade says.
eng::Camera* buildLiveStage(eng::Scene& scene, const std::string& resourcePath, eng::Vec3 place, int canvasOrder);
// Registers every data stage set an episode's film names ("Stage") under its resource path.
void registerFilmStages(eng::Engine& engine);

} // namespace content
