#pragma once
// Playing a film file. The window executable installs a player that decodes
// the file and draws its pictures; without one (headless runs, tests) the
// stand-in keeps the film's time without decoding and draws nothing.
//
// A player is driven by its owner on the main thread: open(), then advance()
// once a frame with the frame's real time, draw() when the screen is drawn.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class IRenderer;

class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    // Opens `file` (a full path) and starts playing it from its beginning.
    // False, with the reason in `error`, when it cannot be played.
    virtual bool open(const std::string& file, std::string& error) = 0;
    virtual void stop() = 0;
    // Moves the film on by `seconds` of real time.
    virtual void advance(double seconds) = 0;
    // The loudness of the film's sound, 0..1 (players without sound ignore it).
    virtual void setVolume(float /*volume*/) {}
    // Draws the picture that is due, fitted inside `dest` (black bars around it).
    virtual void draw(IRenderer& renderer, const Rect& dest) = 0;
    // Seconds played since open().
    [[nodiscard]] virtual double time() const = 0;
    // The film's length as its file gives it; 0 when unknown.
    [[nodiscard]] virtual double duration() const = 0;
    // Pictures shown so far (the stand-in counts none).
    [[nodiscard]] virtual int framesShown() const = 0;
    // True once the file has been played through (or broke off).
    [[nodiscard]] virtual bool finished() const = 0;
    // Why playing stopped early, when it did ("" otherwise).
    [[nodiscard]] virtual std::string failure() const { return {}; }
};

// Keeps the time of a film without reading it, beyond checking that the file is there.
class TimeKeepingVideoPlayer final : public IVideoPlayer {
public:
    bool open(const std::string& file, std::string& error) override;
    void stop() override { m_open = false; }
    void advance(double seconds) override {
        if (m_open) m_time += seconds;
    }
    void draw(IRenderer&, const Rect&) override {}
    [[nodiscard]] double time() const override { return m_time; }
    [[nodiscard]] double duration() const override { return 0.0; }
    [[nodiscard]] int framesShown() const override { return 0; }
    [[nodiscard]] bool finished() const override { return false; }

private:
    bool m_open = false;
    double m_time = 0.0;
};

class VideoPlayers final {
public:
    using Factory = std::function<std::unique_ptr<IVideoPlayer>()>;
    // Null goes back to the time-keeping stand-in.
    static void setFactory(Factory f);
    [[nodiscard]] static std::unique_ptr<IVideoPlayer> create();
};

} // namespace eng
