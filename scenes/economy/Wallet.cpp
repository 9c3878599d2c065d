#include "scenes/economy/Wallet.h"

#include <string>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CoinSystem_AddNumber.h"
#include "game/economy/CoinVisualizer.h"
#include "game/economy/CoinVisualizer_Coin.h"
#include "game/services/EventCollector.h"

namespace economy {

using eng::Vec2;
using namespace content::ui;

namespace {

// Above the scenes' own pages, below the message box (1000) and the fade (2000).
constexpr int kWalletSortingOrder = 500;
constexpr int kPopupCount = 6;
constexpr int kFlyingCoins = 15;
constexpr float kBoardHeight = 56.0f;
// How far above their shown place the boards wait (economy/WalletBoards offsets are relative to it).
constexpr float kBoardsHiddenRise = 260.0f;
constexpr float kIconSize = 64.0f;
constexpr float kBoardGap = 18.0f;
// The boards take a touch a little above and below their rim, meeting in the
// gap between them: a finger on a phone is wider than a board is high.
constexpr float kTouchPad = kBoardGap * 0.5f;

const eng::Color kBoardFill(0.07f, 0.09f, 0.15f, 0.82f);
const eng::Color kBoardRim = palette::saffron;

struct Board {
    eng::RectTransform* rect = nullptr;
    eng::RectTransform* icon = nullptr;
    eng::RectTransform* end = nullptr;
    eng::Text* label = nullptr;
    eng::Button* button = nullptr;
};

// A board hangs from the top-left corner and grows to the right with its number.
Board makeBoard(eng::GameObject& parent, const std::string& name, const std::string& icon, float y, float width) {
    Board b;
    auto& g = makeRect(parent, name, {0.0f, 1.0f}, {40.0f, y}, {width, kBoardHeight});
    b.rect = &eng::RectTransform::of(g);
    // A saffron rim with the dark face inset in it.
    addPanel(g, kBoardRim, kBoardHeight * 0.5f);
    auto& faceObj = makeFill(g, "Face");
    eng::RectTransform::of(faceObj).stretch(3, 3, 3, 3);
    auto& face = addPanel(faceObj, kBoardFill, kBoardHeight * 0.5f - 3);
    b.button = &g.addComponent<eng::Button>();
    b.button->setTargetGraphic(&face);
    auto& reach = makeFill(g, "Reach");
    eng::RectTransform::of(reach).stretch(0, -kTouchPad, 0, -kTouchPad);
    addPanel(reach, eng::Color::clear(), 0);

    // Centred near the board's left end: flying coins land on its centre.
    auto& iconObj = makeRect(g, "Icon", {0.0f, 0.5f}, {kIconSize * 0.15f, 0.0f}, {kIconSize, kIconSize});
    eng::RectTransform::of(iconObj).setPivot({0.5f, 0.5f});
    auto& img = iconObj.addComponent<eng::Image>();
    img.setSprite(icon);
    img.setRaycastTarget(false);
    b.icon = &eng::RectTransform::of(iconObj);

    auto& labelObj = makeFill(g, "Label");
    eng::RectTransform::of(labelObj).stretch(kIconSize * 0.7f, 0, 14, 0);
    auto& text = labelObj.addComponent<eng::Text>();
    text.setFontSize(32).setBold(true).setAlignment(eng::Text::Align::Center, eng::Text::VAlign::Middle);
    text.setColor(eng::Color::white());
    text.setRaycastTarget(false);
    b.label = &text;

    // Popups start just right of the board, wherever its width has got to.
    auto& end = makeRect(g, "End", {1.0f, 0.5f}, {16.0f, 0.0f}, {10, 10});
    b.end = &eng::RectTransform::of(end);
    return b;
}

game::CoinSystem_AddNumber& makePopup(eng::GameObject& parent, int i) {
    auto& g = makeRect(parent, "Popup" + std::to_string(i), {0.0f, 1.0f}, {0, 0}, {240, 44});
    eng::RectTransform::of(g).setPivot({0.0f, 0.5f}); // grows to the right of its point
    auto& text = g.addComponent<eng::Text>();
    text.setFontSize(34).setBold(true).setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
    text.setRaycastTarget(false);
    g.addComponent<eng::Outline>().setEffectColor(eng::Color(0.0f, 0.0f, 0.0f, 0.85f)).setDistance({2.0f, 2.0f});
    auto& n = g.addComponent<game::CoinSystem_AddNumber>();
    n.MyRect = &eng::RectTransform::of(g);
    n.MyText = &text;
    auto& anim = g.addComponent<eng::Animator>();
    anim.setController("economy/AddNumberPopup");
    anim.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    g.setActive(false);
    return n;
}

void buildCoinVisualizer(eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "CoinVisualizer");
    auto& vis = host.addComponent<game::CoinVisualizer>();
    vis.MyCanvas = canvas.getComponent<eng::Canvas>();
    vis.SpawnDelay = 0.08f;
    vis.MoveDuration = 0.65f;
    const auto tick = eng::AudioClip::Create("economy/coin_fly.wav", 0.2);
    for (int i = 0; i < kFlyingCoins; ++i) {
        auto& g = makeRect(host, "Coin" + std::to_string(i), {0.0f, 0.0f}, {0, 0}, {46, 46});
        eng::RectTransform::of(g).setPivot({0.5f, 0.5f}); // a flight moves the coin's centre
        auto& img = g.addComponent<eng::Image>();
        img.setSprite("economy/coin.png");
        img.setRaycastTarget(false);
        auto& sound = g.addComponent<eng::AudioSource>(tick);
        sound.setPlayOnAwake(false);
        sound.setIgnoreTimeScale(true);
        sound.setOutputMixerGroup("Sfx");
        sound.setVolume(0.5f);
        auto& coin = g.addComponent<game::CoinVisualizer_Coin>();
        coin.MyRectTransform = &eng::RectTransform::of(g);
        coin.MyAudio = &sound;
        g.setActive(false);
        vis.Coins.emplace_back(&coin);
    }
}

} // namespace

void buildWallet(eng::GameObject& parent) {
    auto& canvas = makeCanvas(parent, "WalletCanvas", kWalletSortingOrder);

    auto& host = makeFill(canvas, "Wallet");
    host.addComponent<game::EventCollector>();
    auto& wallet = host.addComponent<game::CoinSystem>();
    wallet.BoardMinSize = 150.0f;
    wallet.BoardMaxSize = 340.0f;
    wallet.EechLetterSize = 24.0f;
    wallet.LerpDuration = 1.0f;

    auto& sfx = host.addComponent<eng::AudioSource>(eng::AudioClip::Create("economy/wallet_change.wav", 0.45));
    sfx.setPlayOnAwake(false);
    sfx.setIgnoreTimeScale(true);
    sfx.setOutputMixerGroup("Sfx");
    wallet.Sfx = &sfx;

    auto& anim = host.addComponent<eng::Animator>();
    anim.setController("economy/WalletBoards");
    anim.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    wallet.BaseAnimator = &anim;

    // Built in the hidden place (above the screen), which is the rest pose the
    // animator slides from: the first frame is drawn before it has run.
    auto& boards = makeFill(host, "Boards");
    boards.transform().setLocalPosition({0.0f, kBoardsHiddenRise, 0.0f});
    const Board coin = makeBoard(boards, "CoinBoard", "economy/coin.png", -24.0f, wallet.BoardMinSize);
    const Board gem = makeBoard(boards, "GemBoard", "economy/gem.png", -24.0f - kBoardHeight - kBoardGap, wallet.BoardMinSize);
    wallet.CoinBoardTransform = coin.rect;
    wallet.GemBoardTransform = gem.rect;
    wallet.CoinText = coin.label;
    wallet.GemText = gem.label;
    wallet.CoinPos = coin.icon;
    wallet.CoinBoardEndTransform = coin.end;
    wallet.GemBoardEndTransform = gem.end;
    eng::Ref<game::CoinSystem> ref(wallet);
    (void)coin.button->onClick.subscribe(host, eng::bind(ref, &game::CoinSystem::OnClickCoinBoard));
    (void)gem.button->onClick.subscribe(host, eng::bind(ref, &game::CoinSystem::OnClickGemBoard));

    // The discount badge hangs under the gem board.
    auto& badge = makeRect(boards, "DiscountBadge", {0.0f, 1.0f}, {40.0f, -24.0f - 2.0f * (kBoardHeight + kBoardGap)}, {150, 40});
    addPanel(badge, palette::pomegranate, 20.0f).setRaycastTarget(false);
    wallet.DiscountBoardText = &makeLabel(badge, "Text", "", 26, eng::Color::white(), {0.5f, 0.5f}, {0, 1}, {150, 40});
    wallet.DiscountBoard = &badge;
    badge.setActive(false); // shown when a discount is announced

    auto& popups = makeFill(host, "Popups");
    for (int i = 0; i < kPopupCount; ++i) wallet.AddNumbers.emplace_back(&makePopup(popups, i));

    buildCoinVisualizer(canvas);
}

} // namespace economy
