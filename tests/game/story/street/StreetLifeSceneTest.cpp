// The street's life as the game builds it: a whole day of it on the real
// street, rain or not, reads the story and never writes it.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_CarLocator.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/street/Story_MovingCars.h"
#include "game/story/street/Story_NPC_Move.h"
#include "game/story/street/Story_Passers.h"
#include "game/story/street/Story_SideWalk.h"
#include "game/ui/BlackPage.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Runs the real street for two simulated minutes per seed and checks that its cars, passers-by and
// rain leave the story's events and saved progress alone. openStreet registers the game's scenes,
// loads the street and steps until play has started and the black page is gone. The day test then
// copies the story's state, finds the street's components with only(), and steers the character
// while it counts what crosses. At the end it compares the state with the copies and looks through
// the captured log for errors.
void openStreet(HeadlessWorld& w) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    const bool ready = w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20);
    ASSERT_TRUE(ready) << "the street never opened";
}

// Returns the one T in the running world. The count is checked because with two of them the choice
// of the first would be arbitrary.
template <class T>
T& only() {
    std::vector<T*> all = eng::Engine::current().findObjectsOfType<T>(true);
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
}

// Seeds chosen so that both weathers are played: the day's weather comes from the seeded source.
class StreetLifeDay : public ::testing::TestWithParam<uint64_t> {};

TEST_P(StreetLifeDay, LeavesTheEventSetAndTheSavedPairAsTheyWere) {
    HeadlessWorld w(1.0f / 60.0f, GetParam());
    // Capturing starts before the street is opened, so errors while the scenes load count too.
    eng::Log::Capture log;
    openStreet(w);
    // A copy, not a reference, since the live list is compared with it two minutes later.
    const std::vector<std::string> events = GameEvents::EventManager::Instance->Events;
    const StoryData& story = *StoryData::Instance;
    const int episode = story.CurrentEpisodeD;
    const int checkpoint = story.CurrentCheckPointD;
    auto& sideWalk = only<Story_SideWalk>();
    EXPECT_EQ(sideWalk._rainDrops->activeSelf(), Story_GamePlay::Instance->IsRaining) << "the pavement is wet exactly on a rainy day";
    auto& cars = only<Story_MovingCars>();
    auto& locator = only<Story_CarLocator>();
    auto& passers = only<Story_Passers>();
    int carsSeen = 0;
    int arrowsShown = 0;
    int passersSeen = 0;
    // -2 differs from both a first reading of -1 and an index of 0, so the first figure is noticed
    // as a change.
    int lastCar = -2;
    int lastPasser = -2;
    eng::GameObject* lastCarObj = nullptr;
    // Two minutes of the street while the player walks to and fro.
    for (int f = 0; f < 60 * 120; ++f) {
        // A round is 600 frames, ten seconds. In even rounds the character walks right for 300
        // frames, then left until frame 599; in odd rounds both flags stay false and it stands
        // still.
        if (f % 600 == 0) Story_GamePlay::Instance->MyCharacter->goRight = (f / 600) % 2 == 0;
        if (f % 600 == 300) {
            Story_GamePlay::Instance->MyCharacter->goRight = false;
            Story_GamePlay::Instance->MyCharacter->goLeft = (f / 600) % 2 == 0;
        }
        if (f % 600 == 599) Story_GamePlay::Instance->MyCharacter->goLeft = false;
        w.step();
        eng::GameObject* car = cars.CurrentCar();
        // Counted when the pointer changes. It is remembered as null between two cars, so the same
        // car on a second trip counts again.
        if (car != nullptr && car != lastCarObj) ++carsSeen;
        if (car != nullptr && cars.currentPasser() != lastCar) lastCar = cars.currentPasser();
        lastCarObj = car;
        if (!locator.ArrowHidden()) ++arrowsShown;
        if (passers.currentPasser() != lastPasser) {
            lastPasser = passers.currentPasser();
            ++passersSeen;
        }
    }
    // Lower bounds only, because the number of crossings depends on the seed.
    EXPECT_GE(carsSeen, 3);
    EXPECT_GT(arrowsShown, 0) << "some car was out of view on its way";
    EXPECT_GE(passersSeen, 2);
    EXPECT_EQ(GameEvents::EventManager::Instance->Events, events);
    EXPECT_EQ(StoryData::Instance->CurrentEpisodeD, episode);
    EXPECT_EQ(StoryData::Instance->CurrentCheckPointD, checkpoint);
    for (const eng::LogLine& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Weathers, StreetLifeDay, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
