#pragma once
// The stage sets the first episode's films are shot on: scenes that play a
// few seconds of the street, its people and Persian titles, driven by time
// alone so that any frame can be rendered on its own. tools/make_films.sh
// renders them frame by frame with the game's renderer and encodes the films.
#include "engine/core/Scene.h"

namespace content {

inline constexpr const char* kFilmStageStart = "FilmStage_E01_Start";
inline constexpr const char* kFilmStageEnd1 = "FilmStage_E01_End_1";
inline constexpr const char* kFilmStageEnd2 = "FilmStage_E01_End_2";

void buildFilmStageStart(eng::Scene& scene);
void buildFilmStageEnd1(eng::Scene& scene);
void buildFilmStageEnd2(eng::Scene& scene);

} // namespace content
