#pragma once
// A film plays its own score: the game's music fades out while one plays.
// Called every frame of a film, since the scene's own report (which starts
// the music for the scene it stands for) may come after the film began.
namespace game {

void QuietMusicForFilm();

} // namespace game
