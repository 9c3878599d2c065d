// Headless frame time of the street (update and drawing into the null
// renderer, as `game --headless` runs it) while the character walks to and
// fro, with extra scenery objects and event triggers added to the street.
#include <benchmark/benchmark.h>

#include "scenes/Content.h"
#include "scenes/story/StoryCityScene.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/ui/BlackPage.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"

namespace {

void BM_StreetFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::testing::HeadlessWorld world;
    game::Scenes::Reset();
    content::registerAllScenes(world.engine());
    const content::StoryCityOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    world.engine().registerScene("Story_City", [options](eng::Scene& s) { content::buildStoryCityScene(s, options); });
    world.engine().loadScene("Story_City");
    if (!world.stepUntil([] { return game::Story_GamePlay::Instance && game::Story_GamePlay::Instance->hasStarted() &&
                                      game::Core::Instance && !game::Core::Instance->BlackPageRefrence->IsBlack(); },
                         60 * 20)) {
        state.SkipWithError("the street never opened");
        return;
    }
    world.step(60);
    game::Story_CharacterMove& move = *game::Story_GamePlay::Instance->MyCharacter;
    // A few events during the run so that the triggers have work.
    game::GameEvents::EventManager& events = *game::GameEvents::EventManager::Instance;
    long long frame = 0;
    for (auto _ : state) {
        if (!move.goLeft && !move.goRight) move.goRight = true;
        if (move.goRight && move.X() > content::kStreetRight - 1.0f) {
            move.goRight = false;
            move.goLeft = true;
        } else if (move.goLeft && move.X() < content::kStreetLeft + 1.0f) {
            move.goLeft = false;
            move.goRight = true;
        }
        if (++frame % 120 == 0) events.AddEvent("Extra_" + std::to_string((frame / 120) % 60), false);
        world.step();
        world.render();
    }
    state.counters["scenery"] = static_cast<double>(state.range(0));
    state.counters["triggers"] = static_cast<double>(state.range(1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StreetFrame)->Args({0, 0})->Args({200, 50})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
