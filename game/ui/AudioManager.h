#pragma once
// The voice queue of the shop round: one voice speaks at a time, and a queued
// line that would start too late is dropped.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class AudioManager final : public eng::Component {
public:
    enum class PlayerState : int32_t { Stop = 0, Play = 1 };

    // One voice situation; owned (shared) by the voice component's entry.
    struct AudioPart {
        std::string Name;
        std::vector<eng::AudioClipPtr> Clip;
        float MaxWait = -1.0f; // seconds after the request it may still start; -1: no limit
        float AddTime = 0.0f;  // game time of the latest request
        bool Instant = false;
        int LastClip = 0;
    };
    using AudioPartPtr = std::shared_ptr<AudioPart>;

    static inline eng::Ref<AudioManager> Instance;

    PlayerState CurrentPlayerState = PlayerState::Stop;
    eng::Ref<eng::AudioSource> Player;
    std::deque<AudioPartPtr> PlayList;

    void awake() override { Instance = this; }
    void update() override;
    void onDisable() override;

    // Queues a part; an instant part interrupts the current line and empties the queue.
    void Play(const AudioPartPtr& part, bool instant);

    void requiredRefs(eng::RefCheck& check) const override { check.need("Player", Player); }

private:
    void _play();
};

} // namespace game
