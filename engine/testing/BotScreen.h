#pragma once
// What a bot may touch: the screen, as a player sees it. A bot names the
// element it means (a button, a good on the shelf) and the screen looks for a
// pixel of it inside the window where it is the topmost element that would
// receive a touch there: the UI first (as the event system raycasts), then the
// world's topmost collider through the main camera. A tap on an element with
// no such pixel (off the screen, or covered by another one) is refused,
// counted and logged as an error: a bot that needs it has found a screen a
// player could not get through.
//
// Presses are handed in at the very start of a frame's touch phase, before the
// UI and the colliders read the pointer, as a platform backend does between
// frames; the release follows on the next frame (or when a hold ends).
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class Canvas;
class GameObject;

class BotScreen final : public EngineSystem {
public:
    struct Stats {
        int taps = 0;        // presses delivered
        int blockedTaps = 0; // taps refused: the element was off the screen or covered
        int drags = 0;       // drags delivered
        std::string gaveUp;  // why a bot ended the run as stuck (empty: it did not)
    };

    [[nodiscard]] int phaseOrder(FramePhase phase) const override { return phase == FramePhase::Touch ? -1000 : 0; }
    void touch() override;

    // The object that would receive a touch at a screen pixel (the UI element
    // with the pointer handler, or the collider's object), or nullptr when
    // nothing would, or the pixel lies outside the screen.
    [[nodiscard]] GameObject* receiverAt(Vec2 screenPixel);
    // A pixel on the screen where `target` (or an object below it) would
    // receive the touch; nullopt when it is hidden, off the screen or covered.
    [[nodiscard]] std::optional<Vec2> visiblePoint(GameObject& target);
    [[nodiscard]] bool isTouchable(GameObject& target) { return visiblePoint(target).has_value(); }
    // The target's area on the screen in pixels (UI rectangle, or the world
    // bounds of its colliders through the camera); false when it has none.
    [[nodiscard]] static bool screenArea(GameObject& target, Rect& out);

    // Taps `target` (down now, up on the next frame). False, counted as a
    // blocked tap with an error in the log, when it cannot be touched.
    bool tap(GameObject& target);
    // Holds `target` down until release(); false (blocked) as for tap().
    bool hold(GameObject& target);
    // A tap anywhere on the screen (a touch that advances a conversation);
    // refused when the pixel lies outside the window.
    bool tapAt(Vec2 screenPixel);
    // A finger drag: pressed at `from`, moved in even steps over `frames`
    // frames to `to`, released there on the next frame. It feeds the pointer
    // as a finger does, so the UI and eng::TouchGesture see a drag. Refused
    // (counted as a blocked tap) when either end lies outside the window.
    bool drag(Vec2 from, Vec2 to, int frames);
    void release();
    // A bot that finds nothing left to do before its work is done ends the
    // run as failed: logged as an error with `why`, and the application quits.
    void giveUp(const std::string& why);
    // True while a press is down or about to be handed in.
    [[nodiscard]] bool busy() const { return m_downNext || m_upNext || m_holding || m_dragStep >= 0; }

    [[nodiscard]] const Stats& stats() const { return m_stats; }

    // After this many refused taps the run is over (the application quits): a
    // bot that cannot go on would otherwise tap into the void until its time limit.
    static constexpr int kGiveUpAfter = 20;

private:
    [[nodiscard]] static bool onScreen(Vec2 p);
    // The UI as the event system would see it now.
    [[nodiscard]] const UIDrawList& uiNow();
    void block(GameObject& target, const std::string& why);
    void giveUpWhenStuck() const;
    void pressAt(Vec2 p);

    Stats m_stats;
    Vec2 m_at{};
    bool m_downNext = false;
    bool m_upNext = false;
    bool m_holding = false;
    // A drag under way: the step it is at (-1: none), of m_dragFrames moves.
    int m_dragStep = -1;
    int m_dragFrames = 0;
    Vec2 m_dragFrom{};
    Vec2 m_dragTo{};
    std::vector<Canvas*> m_canvases;
    UIDrawList m_ui;
    long long m_uiFrame = -1;
    uint64_t m_uiTree = 0;
    uint64_t m_uiStructure = 0;
    uint64_t m_uiComponents = 0;
};

} // namespace eng
