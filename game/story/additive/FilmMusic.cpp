/*
 * Asks the game's music to stop only while it is audibly running.
 */
#include "game/story/additive/FilmMusic.h"

#include "engine/audio/AudioSource.h"
#include "game/ui/MainMusic.h"

namespace game {

void QuietMusicForFilm() {
    MainMusic* music = MainMusic::Instance.get();
    if (music == nullptr) return;
    const eng::AudioSource* source = music->MyAudioSource.get();
    if (source == nullptr || !source->isPlaying()) return;
    // This runs every frame, so without the check Stop would be repeated throughout the fade.
    if (music->isLerping && music->target == 0.0f) return; // already fading out
    music->Stop();
}

} // namespace game
