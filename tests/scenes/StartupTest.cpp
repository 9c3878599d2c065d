/*
 * Drives the game's scene flow in a headless world: cold start from the splash, direct opening of
 * other scenes, a menu reload, the opening film and refused loads. The fixture resets the static
 * Scenes state, registers the scenes and records what OnLoadSceneEvent announces. A typical test
 * then asks for a scene, steps the world until `revealed` grows, and checks the active scene,
 * overlay, music or wallet. Core, MainMusic, MessageBox and CoinSystem are reached through their
 * static Instance, so they can be inspected only once the frames that build them have been
 * stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/Content.h"
#include "scenes/frame/CoreScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/SceneController.h"
#include "game/frame/Scenes.h"
#include "game/frame/SplashScene.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MainMusic.h"
#include "game/ui/MessageBox.h"

using namespace game;
using eng::testing::HeadlessWorld;

namespace {

// Members are destroyed in reverse order, so the world `w` goes first, while the subscription and
// the vector its callback writes to still exist. TearDown runs before that, with the world still
// alive.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::Reset();
        content::registerAllScenes(w.engine());
        sub = Scenes::OnLoadSceneEvent.subscribe([this](SceneEnum s) {
            revealed.push_back(s);
            // The overlay is sampled inside the event, since frames stepped later could change it.
            // Without a Core this yields false, the same as a lifted fade.
            blackWhenRevealed = Core::Instance && Core::Instance->BlackPageRefrence->IsBlack();
        });
    }
    void TearDown() override { Scenes::Reset(); }
    std::string active() { return w.engine().activeScene() ? w.engine().activeScene()->name() : ""; }

    std::vector<SceneEnum> revealed;
    // Starts as true so that a callback that never ran cannot satisfy the EXPECT_FALSE on it.
    bool blackWhenRevealed = true;
    eng::Subscription sub;
    HeadlessWorld w;
};

} // namespace

TEST_F(StartupTest, ColdStartFromTheSplashReachesTheMenuThroughCoreBehindTheFade) {
    // The capture opens before the load, so the log lines of the first transition are included.
    eng::Log::Capture cap;
    w.engine().loadScene(content::firstSceneName());
    // The limit of 60 * 20 = 1200 turns a start that hangs into a failed assertion instead of an
    // endless loop.
    const bool reached = w.stepUntil([&] { return !revealed.empty(); }, 60 * 20);
    ASSERT_TRUE(reached) << "the menu was never revealed";
    EXPECT_EQ(active(), "Menu");
    EXPECT_EQ(revealed, (std::vector<SceneEnum>{SceneEnum::Menu}));
    EXPECT_FALSE(blackWhenRevealed) << "the scene is announced once the fade has lifted";
    ASSERT_TRUE(Core::Instance);
    // Core has to sit in a persistent scene, because Menu is the active scene by now and Core must
    // have outlived the change.
    EXPECT_TRUE(Core::Instance->gameObject().scene()->isPersistent());
    EXPECT_TRUE(cap.contains("start: Menu"));
    EXPECT_TRUE(cap.contains("Set: Menu"));
    EXPECT_TRUE(cap.contains("LOAD: Core"));
    EXPECT_TRUE(cap.contains("Load Menu"));
    EXPECT_TRUE(cap.contains("LOAD: Menu"));
    ASSERT_TRUE(MainMusic::Instance);
    EXPECT_TRUE(MainMusic::Instance->IsPlaying()) << "the menu plays the music";
    EXPECT_TRUE(MessageBox::Instance);
    EXPECT_FALSE(MessageBox::Instance->IsShowing());
    EXPECT_FALSE(Core::Instance->BlackPageRefrence->BlackObject->activeSelf()) << "the overlay is off";
    std::cout << "cold start to the revealed menu: " << eng::Time::frameCount() << " frames, " << eng::Time::time()
              << " s of game time\n";
}

TEST_F(StartupTest, ATouchAtTheSplashsFirstFrameRevealsTheMenuAfterOneFadeFromBlack) {
    w.engine().loadScene(content::firstSceneName());
    // The splash gets one frame before the tap, so there is something on screen to receive it.
    w.step();
    w.tap({640, 360});
    const double touched = eng::Time::timeAsDouble();
    ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 20)) << "the menu was never revealed";
    EXPECT_EQ(active(), "Menu");
    // Black at once once the splash has gone, then the menu's fade in (0.4 s):
    // no fade to black first over a screen that shows nothing.
    const double took = eng::Time::timeAsDouble() - touched;
    // One 0.4 s fade fits between the two bounds. A fade to black of the same length before it
    // would make 0.8 s and fail here, while a menu shown without any fade would fail the lower
    // bound.
    EXPECT_LT(took, 0.6) << "from the touch to the revealed menu";
    EXPECT_GT(took, 0.3) << "the menu still comes in from black";
}

TEST_F(StartupTest, OpeningACatalogueSceneFirstGoesThroughCore) {
    // Until the shop exists, a stand-in scene with a controller for "Story_Market".
    struct ShopStandIn final : SceneController {};
    w.engine().registerScene("Story_Market", [](eng::Scene& s) {
        s.createRoot("Shop").addComponent<ShopStandIn>().MyScene = SceneEnum::Story_Market;
    });
    std::vector<bool> wallet;
    w.engine().loadScene("Story_Market");
    // The request for the shop is not repeated after this detour: Core has to remember it and open
    // the shop by itself.
    w.step(2);
    EXPECT_EQ(active(), "Core") << "no Core yet: Core opens first";
    // In place of Core's wallet, a recorder that lives on through the load.
    auto& recorder = w.create("WalletRecorder");
    // The handler is installed with the recorder as its owner, so the recorder must survive the
    // change from Core to the shop or the call would be missed.
    w.engine().dontDestroyOnLoad(recorder);
    Scenes::WalletBoardVisibility.reset();
    Scenes::WalletBoardVisibility.install(recorder, [&](bool shown) { wallet.push_back(shown); });
    ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 10));
    EXPECT_EQ(active(), "Story_Market");
    EXPECT_EQ(revealed, (std::vector<SceneEnum>{SceneEnum::Story_Market}));
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Story_Market);
    // Comparing the whole vector also rejects a second call or a brief `true` before the `false`.
    EXPECT_EQ(wallet, (std::vector<bool>{false})) << "entering the shop hides the wallet board";
    w.step(120);
    EXPECT_FALSE(MainMusic::Instance->IsPlaying()) << "and the main music stops";
}

TEST_F(StartupTest, MenuToMenuReloadKeepsOneCore) {
    w.engine().loadScene("Menu");
    ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 10));
    eng::Ref<Core> first = Core::Instance;
    Scenes::Load(SceneEnum::Menu, true);
    // `revealed` is not cleared between loads, so the second reveal shows as a size of 2.
    ASSERT_TRUE(w.stepUntil([&] { return revealed.size() == 2; }, 60 * 10));
    EXPECT_EQ(Core::Instance.get(), first.get());
    // The pointer check alone would miss a duplicate Core that did not take over Instance;
    // counting the objects finds it.
    EXPECT_EQ(w.engine().findObjectsOfType<Core>().size(), 1u);
}

TEST_F(StartupTest, TheMenusPlayButtonOpensTheOpeningFilmAndThenTheStreet) {
    w.engine().loadScene("Menu");
    ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 10));
    // Taps the centre of the button's screen rectangle, so the touch takes the same path as a
    // player's. The lambda must return void, because ASSERT_NE leaves it with a plain return.
    auto tapButton = [&](const char* name) {
        eng::GameObject* g = eng::GameObject::Find(name);
        ASSERT_NE(g, nullptr) << name;
        w.tap(eng::RectTransform::of(*g).screenRect().center());
    };
    tapButton("TouchToContinue");
    // Lets the menu react to the first touch before Play is looked up and tapped.
    w.stepSeconds(0.6f);
    tapButton("Play");
    // A fresh player has not seen the opening cinematic: it opens, without the fade.
    ASSERT_TRUE(w.stepUntil([&] { return active() == "Story_E01_StartCinematic"; }, 60 * 10));
    ASSERT_TRUE(w.stepUntil([&] { return revealed.size() == 2; }, 60 * 10));
    // The film plays its own score: the menu's music fades out under it.
    auto musicPlaying = [] {
        // Asks the audio source itself, and counts a missing MainMusic or source as silence. The
        // check in the street therefore needs a live, playing source.
        const MainMusic* m = MainMusic::Instance.get();
        return m != nullptr && m->MyAudioSource && m->MyAudioSource->isPlaying();
    };
    w.stepSeconds(2.0f);
    EXPECT_FALSE(musicPlaying()) << "the game's music under the film";
    // After the film, the prompt goes on to the street.
    ASSERT_TRUE(w.stepUntil([&] { return eng::GameObject::Find("Continue") != nullptr; }, 60 * 30));
    w.step(2);
    ASSERT_NE(CoinSystem::Instance.get(), nullptr);
    EXPECT_FALSE(CoinSystem::Instance->IsVisible()) << "no wallet over the film's prompt";
    tapButton("Continue");
    ASSERT_TRUE(w.stepUntil([&] { return active() == "Story_City"; }, 60 * 10));
    // The street becomes the active scene before its wallet has to be visible, so this waits
    // rather than checks at once.
    EXPECT_TRUE(w.stepUntil([&] { return CoinSystem::Instance->IsVisible(); }, 60 * 10)) << "the street shows the wallet again";
    EXPECT_TRUE(musicPlaying()) << "the street plays the music again";
}

TEST_F(StartupTest, TheFrameThatBuildsCoreShowsNoEmptyBoxNoWalletAndNoBadge) {
    w.engine().loadScene(content::firstSceneName());
    // Core is built in the last phase of a frame: that frame is drawn before any of its components started.
    ASSERT_TRUE(w.stepUntil([&] { return static_cast<bool>(Core::Instance); }, 60 * 20));
    ASSERT_TRUE(MessageBox::Instance);
    EXPECT_FALSE(MessageBox::Instance->Box->activeInHierarchy()) << "the empty box with its three buttons";
    ASSERT_TRUE(CoinSystem::Instance);
    EXPECT_FALSE(CoinSystem::Instance->DiscountBoard->activeInHierarchy()) << "the empty discount badge";
    for (const auto* board : {CoinSystem::Instance->CoinBoardTransform.get(), CoinSystem::Instance->GemBoardTransform.get()}) {
        const eng::Rect r = board->screenRect();
        // A board is out of sight when its far edge does not pass y = 0: y = -80 with h = 80 gives
        // 0 and passes, y = -79 gives 1 and fails.
        EXPECT_LE(r.y + r.h, 0.0f) << board->gameObject().name() << " is on the screen";
    }
    // Shown when asked (once the menu's title screen has hidden them): the boards slide into sight.
    ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 20));
    CoinSystem::Instance->SetState(CoinSystem::VisibilityState::IsShowen);
    w.stepSeconds(1.0f);
    EXPECT_GT(CoinSystem::Instance->CoinBoardTransform->screenRect().y, 0.0f);
}

// A scene outside the catalogue, or one this game does not build, asked for
// behind the fade: refused before the fade, which would otherwise stay black.
TEST(SceneRefusal, AnUnknownSceneIsRefusedBeforeTheFadeWithAnError) {
    struct Case {
        SceneEnum scene;
        const char* error;
    };
    // Story_Market is in the catalogue but not registered here, so the error can name it; 42
    // matches no entry, so the error gives the number.
    for (const Case& c : {Case{SceneEnum::Story_Market, "scene 'Story_Market' is not built into this game"},
                          Case{static_cast<SceneEnum>(42), "scene #42 is outside the scene catalogue"}}) {
        SCOPED_TRACE(c.error);
        // Without the fixture, each case has to clear the static Scenes state itself.
        Scenes::Reset();
        HeadlessWorld w;
        w.engine().registerScene("Core", content::buildCoreScene); // and nothing else
        ASSERT_NE(w.engine().loadSceneNow("Core"), nullptr);
        w.step(5);
        ASSERT_TRUE(Core::Instance);
        BlackPage& page = *Core::Instance->BlackPageRefrence;
        eng::Log::Capture cap;
        Scenes::Load(c.scene, true);
        // Well past the length of a fade, so one started by mistake would show in the checks
        // below.
        w.stepSeconds(3.0f);
        EXPECT_TRUE(cap.contains(c.error));
        EXPECT_FALSE(page.IsBlack());
        EXPECT_FALSE(page.BlackObject->activeSelf()) << "the overlay would block every touch";
        EXPECT_EQ(w.engine().activeScene()->name(), "Core");
    }
    Scenes::Reset();
}

// The logo's awning is drawn over the shop front, overhanging both sides alike.
TEST_F(StartupTest, TheSplashLogosAwningOverhangsTheShopFrontEvenlyOnBothSides) {
    w.engine().loadScene(content::firstSceneName());
    w.step(2);
    auto splashes = w.engine().findObjectsOfType<SplashScene>();
    ASSERT_EQ(splashes.size(), 1u);
    eng::GameObject* awning = splashes.front()->gameObject().findChild("Logo/Awning");
    eng::GameObject* front = splashes.front()->gameObject().findChild("Logo/Front");
    ASSERT_NE(awning, nullptr);
    ASSERT_NE(front, nullptr);
    // The extremes are reversed so that the first child replaces both. An awning without children
    // leaves left at 1e9, which makes f.x - left negative and fails the first check.
    float left = 1e9f, right = -1e9f;
    for (std::size_t i = 0; i < awning->childCount(); ++i) {
        const eng::Rect r = eng::RectTransform::of(awning->child(i)).screenRect();
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
    }
    const eng::Rect f = eng::RectTransform::of(*front).screenRect();
    EXPECT_GT(f.x - left, 0.0f) << "the awning reaches past the front's left side";
    EXPECT_GT(right - (f.x + f.w), 0.0f) << "and past its right side";
    // Overhangs of 30 and 31.5 pass, 30 and 33 do not.
    EXPECT_NEAR(f.x - left, right - (f.x + f.w), 2.0f) << "by the same amount";
}
