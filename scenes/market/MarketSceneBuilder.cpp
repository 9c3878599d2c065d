/*
 * Assembles the whole market scene in code, from the controller and its settings to the world,
 * camera, HUD and pages. The market component is added first, and the later steps fill its fields
 * or build around it. The order matters: seller and customers come before the camera and the HUD,
 * which take references to them, and the HUD comes before the links that join its bag control and
 * time board to the customers. One layout is loaded and shared by the HUD, the pages and the
 * tutorial.
 */
#include "scenes/market/MarketSceneBuilder.h"

#include "scenes/market/MarketCustomers.h"
#include "scenes/market/MarketGameOver.h"
#include "scenes/market/MarketHud.h"
#include "scenes/ui/Layout.h"
#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketSeller.h"
#include "scenes/market/MarketShop.h"
#include "scenes/market/MarketShopParts.h"
#include "scenes/market/MarketStartPage.h"
#include "scenes/market/MarketTutorial.h"
#include "scenes/market/MarketKit.h"
#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "game/market/Market.h"
#include "game/market/Market_KeyFocus.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_TimeBoard.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/ui/AudioManager.h"

namespace content {

using eng::Color;
using eng::SpriteShape;
using eng::Vec3;
using namespace content::market;
using namespace content::ui;

void buildMarketScene(eng::Scene& scene) {
    auto& root = scene.createRoot("Market");
    auto& world = root.createChild("World");

    // The controller first: everything below finds it through Instance.
    auto& market = root.addComponent<game::Market>();
    root.addComponent<game::Market_KeyFocus>();
    market.MyScene = game::SceneEnum::Story_Market;
    market.MaxTime = 120;
    market.PickDistanceLimit = 1.2f;
    market.CharacterLimit_Left = -12.0f;
    market.CharacterLimit_Right = 8.5f;
    market.CameraLimit_Left = -15.5f;
    market.CameraLimit_Right = 15.5f;
    market.TouchHoldTime = 0.5f;
    market.SmallBag = thrownBag(0);
    market.MediumBag = thrownBag(1);
    market.BigBag = thrownBag(2);

    auto& voices = root.createChild("VoiceQueue");
    auto& queue = voices.addComponent<game::AudioManager>();
    auto& player = voices.addComponent<eng::AudioSource>();
    // Voices go to their own mixer group, apart from the effects made by sfx, so the two can be
    // levelled separately.
    player.setOutputMixerGroup("Dialogue");
    player.setPlayOnAwake(false);
    queue.Player = player;

    auto& catalogue = root.createChild("Items");
    auto& items = catalogue.addComponent<game::Market_Items>();
    items.BasicPrice = 40;
    items._soundSource = sfx(catalogue, "Touch", "audio/click.wav", 0.06);
    items.SparkleAt = eng::bindFn(world, [w = &world](Vec3 at) {
        auto& s = makeShape(*w, "Sparkle", SpriteShape::Circle, at, {1.6f, 1.6f}, Color::hex(0xFFE27A, 0.8f), 40);
        // Each sparkle is a new shape, so this delayed destroy is what keeps them from piling up
        // in the world.
        eng::Destroy(s.gameObject(), 2.0f);
    });

    const ui::Layout layout = ui::Layout::load("market/Layout");

    buildMarketBackdrop(world);
    game::Market_Item& firstItem = buildMarketGoods(world, items);
    buildMarketBagCorner(world, market);
    // Must run before the HUD, whose walk buttons copy market.seller while being built. The figure
    // is also what the camera is given as CharacterPos.
    eng::GameObject& fig = buildMarketSeller(root, world, market);
    const MarketCustomers customers = buildMarketCustomers(root, world, market);
    game::Market_CustomerManager& cm = customers.manager;
    buildMarketShopParts(world);

    // Camera.
    auto& camObj = root.createChild("MainCamera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    camObj.transform().setPosition({-1.5f, 0.5f, -10});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.2f);
    cam.setBackgroundColor(Color::hex(0x87CEEB));
    auto& mc = camObj.addComponent<game::Market_Camera>();
    mc.Cam = cam;
    mc.CharacterPos = fig;
    // The sky and item points are bare objects that give the camera positions in the world; only
    // the sky point is placed here, 12 units up.
    mc.SkyPos = &world.createChild("Sky");
    mc.SkyPos->transform().setPosition({0, 12, 0});
    mc.ItemPos = &world.createChild("ItemPoint");
    mc.FollowSpeed = 4.0f;
    mc.ZoomSpeed = 3.0f;
    // The first size, 5.2, equals the camera's starting size, so the opening view already has that
    // profile's zoom. The sizes then get smaller, which brings the view closer.
    mc.Profiles = {{{0, 3.0f, 0}, 5.2f}, {{0, 0, 0}, 3.6f}, {{0, 0, 0}, 2.4f}};
    // The zooms are authored for the tall phones the shop is made for: a
    // narrower screen sees the same width of the shop, zoomed out.
    mc.AuthoredAspect = 19.5f / 9.0f;
    market.MainCamera = cam;
    market._camera = mc;

    // HUD and pages.
    auto& canvas = makeCanvas(root, "HUD", 10);
    market._canvas = canvas.getComponent<eng::Canvas>();
    const MarketHud hud = buildMarketHud(market, canvas, cm, layout);
    // This link and the next need the HUD finished, since building it is what fills
    // market._bagControl and cm.TimeBoard.
    market._bagControl->InGameGiveButton = customers.spotButton;
    cm.TimeBoard->CustomerOutPos = cm.buyPos;
    buildMarketStartPage(market, canvas, layout);
    buildMarketGameOver(market, canvas, layout);
    market._clockSfx = sfx(root, "Clock", "market/audio/tick.wav", 1.0);
    // The sfx helper leaves looping alone, so the tick asks for it here; the bell does not.
    market._clockSfx->setLoop(true);
    market._bellSfx = sfx(root, "Bell", "market/audio/bell.wav", 1.75);
    // Last: its creation step finds the seller and the HUD already built.
    buildMarketTutorial(market, root, world, canvas, hud, firstItem, layout);
}

} // namespace content
