// Per-frame cost of a 200-element UI, headless: drawing (the UI render pass
// through a renderer that draws nothing) and the event system's touch pass
// with the pointer pressing and releasing over buttons. Also counts heap
// allocations per frame once the UI has settled.
//
//   ui_bench [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Input.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRenderSystem.h"

namespace {
// Only differences between two readings are used, so what was allocated before a measured call
// doesn't matter.
long long g_allocations = 0;
} // namespace

// Replaces the global operator new for the whole program, so allocations made inside the engine
// are counted too; the standard array form ends up here as well. malloc(0) may return null, which
// would look like a failure, so an empty request asks for one byte.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// Has to be free, since the memory comes from malloc above. The sized form below does the same and
// ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// 10 panels of 20 elements: a panel image, 9 buttons with labels, one ring.
int buildUi(eng::GameObject& canvas) {
    // Each panel adds 1 for itself, 9 × 2 for the buttons with their labels and 1 for the ring:
    // 20, so ten panels make 200.
    int elements = 0;
    for (int p = 0; p < 10; ++p) {
        eng::GameObject& panel = canvas.createChild("Panel" + std::to_string(p));
        // Five panels to a row, two rows. Panel 7 is column 2, row 1, at x = 20 + 500 = 520 and y
        // = 40 + 340 = 380. The steps of 250 and 340 leave 20 units between panels of 230 by 320.
        eng::RectTransform::of(panel).place({0, 0}, {static_cast<float>(20 + (p % 5) * 250), static_cast<float>(40 + (p / 5) * 340)},
                                            {230, 320});
        panel.addComponent<eng::Image>().setShape(eng::Image::Shape::RoundedRectangle);
        panel.addComponent<eng::CanvasGroup>().setAlpha(0.9f);
        ++elements;
        for (int b = 0; b < 9; ++b) {
            eng::GameObject& btn = panel.createChild("Button");
            // Rows are 34 units apart for buttons 30 high. The last, b = 8, sits at -10 - 272 =
            // -282, so all nine fit in the panel's 320.
            eng::RectTransform::of(btn).place({0, 1}, {10, -10.0f - static_cast<float>(b) * 34.0f}, {210, 30});
            btn.addComponent<eng::Image>();
            btn.addComponent<eng::Button>();
            eng::GameObject& label = btn.createChild("Label");
            eng::RectTransform::of(label).stretch(4, 2, 4, 2);
            label.addComponent<eng::Text>().setText("Item " + std::to_string(b)).setFontSize(18);
            elements += 2;
        }
        eng::GameObject& ring = panel.createChild("Ring");
        eng::RectTransform::of(ring).place({1, 0}, {-10, 10}, {20, 20});
        ring.addComponent<eng::Image>().setFillMethod(eng::Image::FillMethod::Radial360).setFillAmount(0.6f);
        ++elements;
    }
    return elements;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    eng::testing::HeadlessWorld world;
    eng::GameObject& canvasObject = world.create("Canvas");
    canvasObject.addComponent<eng::Canvas>();
    const int elements = buildUi(canvasObject);
    auto& events = world.engine().system<eng::UIEventSystem>();
    auto& drawing = world.engine().system<eng::UIRenderSystem>();
    eng::NullRenderer renderer;

    // Settle: first layouts and caches.
    for (int i = 0; i < 10; ++i) {
        drawing.render(renderer);
        events.touch();
    }

    double drawNs = 0.0;
    double touchNs = 0.0;
    long long drawAllocs = 0;
    long long touchAllocs = 0;
    // Comes to (150, 385). Counted from the top of a 720-high view that is 335 above the bottom,
    // or 25 below panel 0's upper edge at 360: the middle of its first button. Changing the layout
    // in buildUi means changing this point too.
    const eng::Vec2 onButton{150.0f, 720.0f - 40.0f - 320.0f + 25.0f};
    for (int i = 0; i < frames; ++i) {
        // Press on even frames, release on odd ones: touch raycasts and delivers.
        if (i % 2 == 0) {
            eng::Input::injectPointerDown(onButton);
        } else {
            // Released at the point of the press, so both events fall on the same button.
            eng::Input::injectPointerUp(onButton);
        }
        // Taken after the pointer was injected, so the injection counts towards neither figure.
        // The counter is read outside the clock readings around touch(), and a1 and t1 serve as
        // the end of one measurement and the start of the next.
        long long a0 = g_allocations;
        auto t0 = Clock::now();
        events.touch();
        auto t1 = Clock::now();
        long long a1 = g_allocations;
        drawing.render(renderer);
        auto t2 = Clock::now();
        long long a2 = g_allocations;
        (void)eng::UIEventSystem::pointerOverUI();
        // Closes the input frame by hand, after both measurements, before the next pointer event
        // is injected.
        eng::Input::endFrame();
        touchNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        drawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        touchAllocs += a1 - a0;
        drawAllocs += a2 - a1;
    }
    std::printf("ui elements: %d (graphics drawn: %zu)\n", elements, drawing.lastDrawList().items().size());
    // Nanoseconds over all frames become microseconds per frame: 400,000,000 ns over 2,000 frames
    // is 200 us.
    std::printf("draw  per frame: %8.1f us, %.2f allocations\n", drawNs / frames / 1000.0,
                static_cast<double>(drawAllocs) / frames);
    std::printf("touch per frame: %8.1f us, %.2f allocations (press or release every frame)\n",
                touchNs / frames / 1000.0, static_cast<double>(touchAllocs) / frames);
    return 0;
}
