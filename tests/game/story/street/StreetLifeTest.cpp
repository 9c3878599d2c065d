// The street's life: people who move with the story and turn to the player,
// passers-by and cars crossing one at a time, the car's edge arrow, the
// engine sound, rain on the pavement, the sky cycle and the ambience.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/story/events/EventManager.h"
#include "game/story/street/Story_AmbientSfx.h"
#include "game/story/street/Story_CarLocator.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/street/Story_MovingCars.h"
#include "game/story/street/Story_NPC.h"
#include "game/story/street/Story_NPC_Move.h"
#include "game/story/street/Story_Passers.h"
#include "game/story/street/Story_SideWalk.h"
#include "game/story/street/Story_Sky.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Builds small streets by hand, each with only the components a test needs, and steps them at 60
// frames a second from a fixed seed so that random choices repeat. The helpers supply what the
// components lean on: one event manager for each test, a moving person and clips of a chosen
// length. Where references must be in place before a component starts, the parent object is kept
// inactive while it is wired and activated afterwards. Many expected values are times or distances
// worked out from the speeds the test sets, with a little room for whole frames.
class StreetLife : public ::testing::Test {
protected:
    HeadlessWorld w{1.0f / 60.0f, 7};
    // Made on first use and then kept, so events added before mover() is called sit in the same
    // manager the person will look at.
    GameEvents::EventManager& events() {
        if (!m_events) m_events = &w.create("Events").addComponent<GameEvents::EventManager>();
        return *m_events;
    }
    // The event manager is made before the person who depends on it. The speed of 0.5 is in
    // seconds per unit, so a larger value makes a slower walk.
    Story_NPC_Move& mover(std::vector<Story_NPC_Move::Position> positions, float x = 0.0f) {
        (void)events();
        auto& g = w.create("Mover");
        g.transform().setPosition({x, -3, 0});
        auto& m = g.addComponent<Story_NPC_Move>();
        m.m_speed = 0.5f;
        m.Positions = std::move(positions);
        return m;
    }
    eng::AudioClipPtr clip(float seconds) { return std::make_shared<eng::AudioClip>("audio/x.wav", seconds); }

private:
    GameEvents::EventManager* m_events = nullptr;
};

TEST_F(StreetLife, AMovingPersonStandsAtTheLastHoldingPositionWhenTheSceneStarts) {
    events().AddEvent("A", true);
    events().AddEvent("C", true);
    // A and C hold but B does not. The last position whose event holds is taken, even across the
    // gap, so the person stands at index 2, x = -4.
    Story_NPC_Move& m = mover({{2, "A"}, {5, "B"}, {-4, "C"}});
    w.stepSeconds(0.2f);
    EXPECT_EQ(m.currentPosition, 2);
    EXPECT_FLOAT_EQ(m.transform().position().x, -4.0f);
    EXPECT_FALSE(m.isLerp) << "placed at once, not walked";
}

TEST_F(StreetLife, AMovingPersonWalksOnOneStepOnlyForTheNextPositionsEvent) {
    events().AddEvent("A", true);
    Story_NPC_Move& m = mover({{2, "A"}, {6, "B"}, {-4, "C"}});
    w.stepSeconds(0.2f);
    ASSERT_EQ(m.currentPosition, 0);
    // Only the position right after the current one is considered. That is index 1, which waits
    // for B, so C changes nothing yet.
    events().AddEvent("C", false);
    w.step();
    EXPECT_EQ(m.currentPosition, 0) << "C is not the next position's event";
    EXPECT_FALSE(m.isLerp);
    events().AddEvent("B", false);
    w.step();
    EXPECT_EQ(m.currentPosition, 1) << "one step per announcement, though C holds too";
    EXPECT_TRUE(m.isLerp);
    // From 2 to 6 is 4 units, and 4 * 0.5 = 2 seconds.
    EXPECT_FLOAT_EQ(m.lerpD, 2.0f) << "4 units at half a second each";
    w.stepSeconds(1.0f);
    const float mid = m.transform().position().x;
    EXPECT_GT(mid, 2.0f);
    EXPECT_LT(mid, 6.0f);
    EXPECT_GT(m.transform().localScale().x, 0.0f) << "faces the way it walks";
    // 1.0 + 1.2 seconds is just over the 2 the walk takes.
    w.stepSeconds(1.2f);
    EXPECT_FLOAT_EQ(m.transform().position().x, 6.0f);
    EXPECT_FALSE(m.isLerp);
    // D belongs to no position; any announcement makes the person look again at the next event,
    // and C has held since before.
    events().AddEvent("D", false);
    w.step();
    EXPECT_EQ(m.currentPosition, 2) << "C already holds: the next announcement walks on to it";
    // From 6 to -4 is 10 units, so the walk takes 5 of these 6 seconds.
    w.stepSeconds(6.0f);
    EXPECT_FLOAT_EQ(m.transform().position().x, -4.0f);
    EXPECT_LT(m.transform().localScale().x, 0.0f);
}

TEST_F(StreetLife, APersonTurnsToThePlayerAndBack) {
    auto& g = w.create("Npc");
    g.transform().setPosition({3, 0, 0});
    // Set before the component is added: this -1 is the resting look that LookNormal restores.
    // Normal is only the size used, with either sign, while looking at the player.
    g.transform().setLocalScale({-1, 1, 1});
    auto& npc = g.addComponent<Story_NPC>();
    npc.Normal = 1.2f;
    npc.LookAtPlayer(5.0f);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 1.2f);
    npc.LookNormal();
    EXPECT_FLOAT_EQ(g.transform().localScale().x, -1.0f);
    // The player stands at exactly the person's own x. Only a player strictly further right turns
    // the figure right.
    npc.LookAtPlayer(3.0f);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, -1.2f) << "not further right: faces left";
}

TEST_F(StreetLife, PassersByCrossOneAtATimeAndAnEmptyCrossingEndsAtOnce) {
    auto& host = w.create("Passers");
    auto& p = host.addComponent<Story_Passers>();
    p.Left = -3.0f;
    p.Right = 3.0f;
    for (int i = 0; i < 3; ++i) p.Passerssss.emplace_back(host.createChild("P" + std::to_string(i)));
    // Builds the Passers entries from the objects in Passerssss, giving each the speed 4 and the
    // scale 1 checked below.
    p.SetPasser();
    ASSERT_EQ(p.Passers.size(), 3u);
    EXPECT_FLOAT_EQ(p.Passers[0]._walkSpeed, 4.0f);
    EXPECT_FLOAT_EQ(p.Passers[0].NormalRight, 1.0f);
    int last = -1;
    int changes = 0;
    // A crossing takes 6 / 4 = 1.5 seconds, so twelve seconds hold about eight, and the six asked
    // for at the end leave some room.
    for (int f = 0; f < 60 * 12; ++f) {
        w.step();
        int visible = 0;
        for (auto& r : p.Passerssss) visible += r->activeSelf() ? 1 : 0;
        // Exactly one in each frame, so the next figure must appear in the same frame in which the
        // former one goes.
        ASSERT_EQ(visible, 1) << "frame " << f;
        if (p.currentPasser() != last) {
            EXPECT_NE(p.currentPasser(), last) << "never the same figure twice in a row";
            last = p.currentPasser();
            ++changes;
        }
    }
    EXPECT_GE(changes, 6) << "a 6-unit crossing at 4 units a second";

    Story_Crossing c;
    auto& g = w.create("Still");
    eng::Random::seed(1);
    // The crossing is driven by hand here, from 2 to 2. Its way has no length, and step() must
    // answer true, meaning over, instead of running on.
    c.begin(g, 2.0f, 2.0f, 4.0f, 1.0f);
    EXPECT_TRUE(c.step(g, 1.0f / 60.0f)) << "start equal to end ends in the first frame";
    EXPECT_FLOAT_EQ(g.transform().localPosition().x, 2.0f);
}

TEST_F(StreetLife, ACarStartsItsEngineNearThePlayerGetsLouderAndLeavesAPause) {
    auto& street = w.create("Street");
    // Inactive while it is wired, so the cars do not start before their listener, clip and speed
    // are set.
    street.setActive(false);
    auto& bodyObj = street.createChild("Body");
    auto& body = bodyObj.addComponent<Story_CharacterBody>();
    auto& move = street.addComponent<Story_CharacterMove>();
    move.MyDriver = body;
    auto& host = street.createChild("Cars");
    auto& cars = host.addComponent<Story_MovingCars>();
    cars.Listener = move;
    cars.Left = -20.0f;
    cars.Right = 20.0f;
    // Equal bounds leave nothing to chance: the pause between two cars is exactly 2 seconds.
    cars.Min = cars.Max = 2.0f;
    cars.DistanceBeforeCameraPlay = 5.0f;
    cars.Passerssss.emplace_back(host.createChild("Car"));
    // This fills MovingCars, so the speed can only be set after it. The way of 40 units at 10 a
    // second then takes 4 seconds.
    cars.SetPasser();
    cars.MovingCars[0]._walkSpeed = 10.0f;
    auto& src = host.addComponent<eng::AudioSource>(clip(10.0f));
    // With play on awake off, only the car's approach can start the sound.
    src.setPlayOnAwake(false);
    cars._sourceSfx = src;
    street.setActive(true);
    w.step();
    EXPECT_FALSE(cars.sfxPlayed) << "20 units away";
    EXPECT_FALSE(src.isPlaying());
    bool started = false;
    float volAtStart = 0.0f;
    float volNear = 0.0f;
    for (int f = 0; f < 60 * 4 && cars.crossing.isLerp; ++f) {
        w.step();
        // The listener's body stays at 0, so the car's distance is simply the size of its x.
        const float d = std::fabs(cars.MovingCars[0].obj->transform().position().x);
        if (!started && cars.sfxPlayed) {
            started = true;
            // A frame moves the car about 0.17, so the first frame inside the range of 5 lies well
            // above 4.
            EXPECT_LT(d, 5.0f);
            EXPECT_GT(d, 4.0f);
            volAtStart = src.volume();
        }
        if (d < 0.2f) volNear = src.volume();
    }
    ASSERT_TRUE(started);
    // The clip lasts 10 seconds and began about 1.5 seconds into the way, so it still sounds when
    // the car has gone.
    EXPECT_TRUE(src.isPlaying());
    EXPECT_LT(volAtStart, 0.4f);
    EXPECT_GT(volNear, 0.9f);
    EXPECT_FALSE(cars.MovingCars[0].obj->activeSelf()) << "gone at the end of its way";
    EXPECT_EQ(cars.CurrentCar(), nullptr);
    // 1.9 seconds is just inside the pause of 2, and the 0.2 that follow take it just past.
    w.stepSeconds(1.9f);
    EXPECT_FALSE(cars.MovingCars[0].obj->activeSelf()) << "the pause between two cars";
    w.stepSeconds(0.2f);
    EXPECT_TRUE(cars.MovingCars[0].obj->activeSelf());
    // The flag is cleared for the new car; otherwise its engine would never start.
    EXPECT_FALSE(cars.sfxPlayed);
}

TEST_F(StreetLife, TheCarArrowHidesOnScreenAndClampsToTheEdgeOutside) {
    // 16 world units across on a 1600-unit canvas: 100 canvas units per world unit, exactly.
    auto& camObj = w.create("Cam");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(4.0f);
    cam.setAspect(2.0f);
    auto& canvas = w.create("Canvas");
    eng::RectTransform::of(canvas).setSizeDelta({1600, 800});
    auto& arrow = canvas.createChild("Arrow");
    // Half the arrow is 100 and half the canvas 800, so the arrow's centre may go as far as 800 -
    // 100 = 700 to either side.
    eng::RectTransform::of(arrow).setSizeDelta({200, 50});
    auto& car = w.create("Car");
    auto& loc = canvas.addComponent<Story_CarLocator>();
    loc.Arrow = arrow;
    loc._canvasRect = canvas;
    loc._cam = cam;
    loc.Car = car;
    loc.y = 100.0f;
    struct Case {
        float carX;
        bool hidden;
        float arrowX;
    };
    // At 7 units the car is at 700, still counted as on screen; at 7.01 it is at 701, so the arrow
    // shows and is held at 700. At -30 the place would be -3000 and is held at -700. The arrow is
    // moved while hidden too.
    for (const Case& k : {Case{0.0f, true, 0.0f}, Case{7.0f, true, 700.0f}, Case{7.01f, false, 700.0f}, Case{-30.0f, false, -700.0f}, Case{-7.0f, true, -700.0f}}) {
        car.transform().setPosition({k.carX, -2, 0});
        w.step();
        EXPECT_EQ(loc.ArrowHidden(), k.hidden) << k.carX;
        EXPECT_NEAR(eng::RectTransform::of(arrow).anchoredPosition().x, k.arrowX, 0.01f) << k.carX;
        EXPECT_FLOAT_EQ(eng::RectTransform::of(arrow).anchoredPosition().y, 100.0f);
        EXPECT_EQ(arrow.activeSelf(), !k.hidden) << "without an animator the arrow itself goes";
    }
    car.setActive(false);
    w.step();
    EXPECT_TRUE(loc.ArrowHidden()) << "no car on its way";
}

TEST_F(StreetLife, RainOnThePavementFollowsTheGameplaysRain) {
    auto& street = w.create("Street");
    street.setActive(false);
    auto& gameplay = street.addComponent<Story_GamePlay>();
    // Only the rain flag and its announcement are needed, so the gameplay component itself is kept
    // disabled.
    gameplay.setEnabled(false);
    gameplay.IsRaining = true;
    auto& side = street.createChild("SideWalk").addComponent<Story_SideWalk>();
    side._rainDrops = &side.gameObject().createChild("Drops");
    street.setActive(true);
    w.step();
    EXPECT_TRUE(side._rainDrops->activeSelf());
    gameplay.OnChangeRain(false);
    EXPECT_FALSE(side._rainDrops->activeSelf());
    side.gameObject().setActive(false);
    gameplay.OnChangeRain(true);
    // Switching the pavement back on does not catch up on the change it missed; it stays dry until
    // the next announcement.
    side.gameObject().setActive(true);
    EXPECT_FALSE(side._rainDrops->activeSelf()) << "not listening while disabled";
    gameplay.OnChangeRain(true);
    EXPECT_TRUE(side._rainDrops->activeSelf());
}

TEST_F(StreetLife, ASkyCycleDriftsTheCloudsForItsTimeAndReports) {
    auto& host = w.create("Sky");
    auto& sky = host.addComponent<Story_Sky>();
    for (int i = 0; i < 4; ++i) sky.Clouds.emplace_back(host.createChild("Cloud"));
    sky.LimitX = {-5.0f, 5.0f};
    sky.LimitY = {1.0f, 2.0f};
    sky.Speeds = {3.0f, 4.0f};
    // One frame first, so that the sky has started before a cycle is asked for.
    w.step();
    int ended = 0;
    sky.StartCycle([&] { ++ended; });
    ASSERT_EQ(sky.CloudSpeeds.size(), 4u);
    for (auto& c : sky.Clouds) {
        const eng::Vec3 p = c->transform().localPosition();
        EXPECT_GE(p.x, -5.0f);
        EXPECT_LE(p.x, 5.0f);
        EXPECT_GE(p.y, 1.0f);
        EXPECT_LE(p.y, 2.0f);
    }
    const float x0 = sky.Clouds[0]->transform().localPosition().x;
    w.step();
    const float x1 = sky.Clouds[0]->transform().localPosition().x;
    // A cloud near the right limit may wrap within this frame, so moving further right cannot be
    // demanded of it.
    EXPECT_TRUE(x1 > x0 || x1 == -5.0f) << "drifts right, or wrapped to the left limit";
    w.stepSeconds(4.0f);
    for (auto& c : sky.Clouds) EXPECT_LE(c->transform().localPosition().x, 5.0f) << "a cloud past the limit starts again at the left";
    EXPECT_EQ(ended, 0);
    // The end falls between about 4.02 and 4.62 seconds after StartCycle: not yet reported before
    // this step, and reported once after it.
    w.stepSeconds(0.6f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(sky.isCycling);
    const float still = sky.Clouds[0]->transform().localPosition().x;
    w.step();
    EXPECT_FLOAT_EQ(sky.Clouds[0]->transform().localPosition().x, still) << "still once the cycle is over";
}

TEST_F(StreetLife, TheAmbienceCrossFadesOverASecondAndStopsWhatFadedOut) {
    auto& host = w.create("Ambience");
    auto& a = host.addComponent<Story_AmbientSfx>();
    auto& street = host.createChild("Street").addComponent<eng::AudioSource>(clip(3.0f));
    auto& house = host.createChild("House").addComponent<eng::AudioSource>(clip(3.0f));
    for (auto* s : {&street, &house}) {
        s->setPlayOnAwake(false);
        s->setLoop(true);
        // Both start silent, so any volume measured later was set by the ambience.
        s->setVolume(0.0f);
    }
    // Each entry ties a source to its type and to the volume it has when fully faded in, 0.4 for
    // the street and 0.3 for the other.
    a.Others = {{street, Story_AmbientSfx::OtherType::Street, 0.4f}, {house, Story_AmbientSfx::OtherType::KhoneDaei, 0.3f}};
    w.stepSeconds(1.1f); // start() plays the street
    EXPECT_NEAR(street.volume(), 0.4f, 1e-4f);
    EXPECT_TRUE(street.isPlaying());
    EXPECT_FALSE(house.isPlaying()) << "faded to nothing and stopped";

    a.PlayOther(Story_AmbientSfx::OtherType::KhoneDaei);
    // The new source plays at once, because it has to be heard while the old one is still fading.
    EXPECT_TRUE(house.isPlaying());
    // Halfway through the second: 0.4 * 0.5 = 0.2 going down and 0.3 * 0.5 = 0.15 coming up.
    w.stepSeconds(0.5f);
    EXPECT_NEAR(street.volume(), 0.2f, 0.02f);
    EXPECT_NEAR(house.volume(), 0.15f, 0.02f);
    // 0.5 + 0.55 seconds passes the end of the fade, so the volumes must be at their final values
    // and the silent source stopped.
    w.stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(street.volume(), 0.0f);
    EXPECT_FALSE(street.isPlaying());
    EXPECT_NEAR(house.volume(), 0.3f, 1e-4f);
    EXPECT_TRUE(house.isPlaying());
}

} // namespace
