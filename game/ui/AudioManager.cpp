/*
 * Plays queued audio parts one after another through a single player. The part being played stays
 * at the front of the queue until it ends; update then removes it and _play starts the next one
 * that has clips and has not waited too long.
 */
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void AudioManager::Play(const AudioPartPtr& part, bool instant) {
    if (!part) return;
    // The time is kept in the part itself, so queueing the same part again also restarts the wait
    // of an entry already queued.
    part->AddTime = eng::Time::time();
    if (instant) {
        if (auto* p = Player.get()) p->Stop();
        PlayList.clear();
        // Otherwise _play would take the new part for the one that just ended and drop it.
        CurrentPlayerState = PlayerState::Stop;
    }
    PlayList.push_back(part);
    _play();
}

void AudioManager::_play() {
    auto* player = Player.get();
    if (player == nullptr) return;
    for (;;) {
        if (player->isPlaying()) return;
        // The line at the front has ended but this frame's update has not yet
        // seen it: it is done, not due again.
        if (CurrentPlayerState == PlayerState::Play && !PlayList.empty()) PlayList.pop_front();
        CurrentPlayerState = PlayerState::Stop;
        player->Stop();
        if (PlayList.empty()) return;
        AudioPart& h = *PlayList.front();
        if (h.Clip.empty()) {
            PlayList.pop_front();
            continue;
        }
        // A MaxWait of -1 never expires; with AddTime 10 and MaxWait 2 the part is dropped once
        // the time passes 12.
        if (h.MaxWait != -1.0f && eng::Time::time() > h.AddTime + h.MaxWait) {
            PlayList.pop_front(); // waited too long
            continue;
        }
        player->Stop();
        std::size_t pick = 0;
        if (h.Clip.size() >= 2) {
            const int count = static_cast<int>(h.Clip.size());
            // Drawn again until it differs from the last pick, which needs at least two clips to
            // end.
            int r = eng::Random::Range(0, count);
            while (r == h.LastClip) r = eng::Random::Range(0, count);
            h.LastClip = r;
            pick = static_cast<std::size_t>(r);
        }
        player->setClip(h.Clip[pick]);
        player->Play();
        CurrentPlayerState = PlayerState::Play;
        return;
    }
}

void AudioManager::update() {
    auto* player = Player.get();
    if (CurrentPlayerState != PlayerState::Play || player == nullptr || player->isPlaying()) return;
    CurrentPlayerState = PlayerState::Stop;
    if (!PlayList.empty()) PlayList.pop_front();
    _play();
}

void AudioManager::onDisable() {
    if (auto* inst = Instance.get()) eng::Destroy(*inst);
}

} // namespace game
