/*
 * Runs a film on its own camera layer and hands control back through a callback. PlayVideo stores
 * the request, starts the player and sets a timer; the timer, a skip and a failure seen in update
 * all finish in End. IsActive marks a running film and keeps End from doing its work twice. When
 * the film cannot be started, the callback runs before PlayVideo returns.
 */
#include "game/story/additive/VideoPlayerSystem.h"

#include "engine/input/Actions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/story/additive/VideoImage.h"

namespace game {

void VideoPlayerSystem::awake() {
    Instance = this;
    MyPlayer->setEnabled(false);
    MyCameraObj->setActive(false);
}

void VideoPlayerSystem::PlayVideo(const VideoClip& clip, bool skipable, std::function<void()> end) {
    IsActive = true;
    _skipable = skipable;
    onEnd = std::move(end);
    RenderRawImage->setActive(false);
    SkipObject->setActive(false);
    // A timer left from an earlier film would cut this one short.
    if (m_wait != 0) cancelInvoke(m_wait);
    m_wait = 0;
    m_file = clip.File;
    m_length = clip.Length;
    m_lastFrame = 0;
    MyCameraObj->setActive(true);
    if (!MyPlayer) {
        broken("there is no film player");
        return;
    }
    MyPlayer->setEnabled(true);
    std::string error;
    if (!MyPlayer->Play(eng::Resources::root().string() + "/" + clip.File, error)) {
        broken(error);
        return;
    }
    if (MyPlayer->Player()) MyPlayer->Player()->setVolume(MyAudioSource ? MyAudioSource->effectiveVolume() : 1.0f);
    // A clip without a length takes the player's duration, which is asked for only after Play has
    // succeeded.
    if (m_length <= 0.0f && MyPlayer->Player()) m_length = static_cast<float>(MyPlayer->Player()->duration());
    eng::Log::info("MyPlayer_prepareCompleted " + MyPlayer->gameObject().name());
    RenderRawImage->setActive(true);
    // Counted from the request: unless skipped, the film ends its own length later.
    m_wait = invoke([this] {
        // Zeroed first, so End does not cancel the timer that is just firing.
        m_wait = 0;
        End();
    }, m_length, true);
}

void VideoPlayerSystem::broken(const std::string& why) {
    eng::Log::error("VideoPlayerSystem: the film '" + m_file + "' cannot be played (" + why + "); it is passed over");
    End();
}

void VideoPlayerSystem::update() {
    // The skip key skips at once what a touch would offer to skip.
    if (IsActive && _skipable && eng::Actions::down(eng::Action::Skip)) {
        eng::Actions::consume(eng::Action::Skip);
        OnClickSkipButton();
        return;
    }
    if (!IsActive || !MyPlayer || !MyPlayer->Player()) return;
    eng::IVideoPlayer& p = *MyPlayer->Player();
    // The film's sound follows its source's group, so the music mute silences it.
    p.setVolume(MyAudioSource ? MyAudioSource->effectiveVolume() : 1.0f);
    // Catches up on the frames shown since the last update: with m_lastFrame at 3 and 5 frames
    // shown, it logs 3 and 4.
    for (; m_lastFrame < p.framesShown(); ++m_lastFrame)
        eng::Log::info("Frame Ready: " + MyPlayer->gameObject().name() + " , " + std::to_string(m_lastFrame));
    // Comes last because broken stops the player that p refers to.
    if (!p.failure().empty()) broken(p.failure());
}

void VideoPlayerSystem::OnClickSkipScreen() {
    if (!IsActive || !_skipable) return;
    eng::Log::info("OnClickSkipScreen");
    SkipObject->setActive(true);
}

void VideoPlayerSystem::End() {
    if (!IsActive) return;
    IsActive = false;
    if (m_wait != 0) cancelInvoke(m_wait);
    m_wait = 0;
    if (MyPlayer) {
        MyPlayer->Stop();
        MyPlayer->setEnabled(false);
    }
    MyCameraObj->setActive(false);
    // Emptied before the call: the callback may start the next film, and the onEnd that PlayVideo
    // then stores must survive.
    std::function<void()> end = std::move(onEnd);
    onEnd = nullptr;
    if (end) end();
}

} // namespace game
