#pragma once
#include "engine/core/Scene.h"

namespace eng {
class AudioMixer;
}

namespace content {

// The game's mixer with the exposed volumes "Music", "Dialogue", "Car",
// "Environment" and "Sfx" (made once per engine; later calls return it).
eng::AudioMixer& makeBaseMixer();

// "Core": the persistent root with the scene-change fade, the global manager,
// the authored constants, the music, the message box and the wallet.
void buildCoreScene(eng::Scene& scene);

} // namespace content
