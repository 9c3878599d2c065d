#pragma once
#include "engine/core/Scene.h"

namespace content {

// What the engine layer can do, in one scene: world sprites and shapes under a
// camera, a tweened object, an animated object, a button that reacts, a ring
// at some fill, a Persian text in presentation forms and a multi-line text.
void buildDemoScene(eng::Scene& scene);

} // namespace content
