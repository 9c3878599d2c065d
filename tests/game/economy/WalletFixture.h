/*
 * Assembles a working CoinSystem out of plain components, so that economy tests can drive it
 * without authored content. A test calls makeWallet, which creates the canvas, boards, discount
 * badge and popups in one instantiate callback, wires them to the wallet's fields and then steps
 * the world once. After that the test acts on the returned wallet and reads the results from its
 * texts, from shownPopups, from shopTabs or from the analytics recorder. The clock and the
 * OpenCurrencyShop handler are static state shared between tests, so SetUp and TearDown put them
 * back.
 */
#pragma once
// A headless world with a wallet (and popups) under a live root, and the
// recorder of analytics events. Nothing is drawn: the boards' labels and
// rectangles are plain components the tests read.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CoinSystem_AddNumber.h"
#include "game/economy/CurrencyDB.h"
#include "game/frame/Scenes.h"
#include "tests/game/services/RecordingAnalytics.h"

namespace economy_test {

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        // The handler captures this fixture and writes to shopTabs, so TearDown has to remove it
        // before the fixture is destroyed.
        game::CoinSystem::OpenCurrencyShop.install(world.create("CurrencyShop"), [this](int tab) { shopTabs.push_back(tab); });
    }
    void TearDown() override {
        game::CoinSystem::OpenCurrencyShop.reset();
        // A test may leave the time scale changed; without this the next user of the static clock
        // would inherit it.
        eng::Time::setTimeScale(1.0f);
    }

    // Builds the wallet with `popups` popups; the boards start hidden, as on creation.
    game::CoinSystem& makeWallet(int popups = 2) {
        game::CoinSystem* made = nullptr;
        world.instantiate(
            [&](eng::GameObject& canvasObj) {
                canvasObj.addComponent<eng::Canvas>();
                auto& obj = canvasObj.createChild("Wallet");
                auto& w = obj.addComponent<game::CoinSystem>();
                made = &w;
                auto& coinBoard = obj.createChild("CoinBoard");
                auto& gemBoard = obj.createChild("GemBoard");
                w.CoinBoardTransform = &eng::RectTransform::of(coinBoard);
                w.GemBoardTransform = &eng::RectTransform::of(gemBoard);
                w.CoinBoardTransform->setSize({100.0f, 40.0f});
                w.GemBoardTransform->setSize({100.0f, 40.0f});
                w.CoinText = &coinBoard.createChild("Text").addComponent<eng::Text>();
                w.GemText = &gemBoard.createChild("Text").addComponent<eng::Text>();
                w.CoinBoardEndTransform = &eng::RectTransform::of(coinBoard.createChild("End"));
                w.GemBoardEndTransform = &eng::RectTransform::of(gemBoard.createChild("End"));
                w.CoinPos = &eng::RectTransform::of(coinBoard.createChild("Icon"));
                w.Sfx = &obj.addComponent<eng::AudioSource>();
                auto& boards = obj.addComponent<eng::Animator>();
                boards.setController("economy/WalletBoards");
                // Unscaled time lets the boards go on sliding while a test has slowed or stopped
                // the game's time scale.
                boards.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
                w.BaseAnimator = &boards;
                w.DiscountBoard = &obj.createChild("Discount");
                w.DiscountBoardText = &w.DiscountBoard->createChild("Text").addComponent<eng::Text>();
                for (int i = 0; i < popups; ++i) {
                    auto& p = obj.createChild("Popup" + std::to_string(i));
                    auto& n = p.addComponent<game::CoinSystem_AddNumber>();
                    n.MyText = &p.addComponent<eng::Text>();
                    p.setActive(false);
                    w.AddNumbers.emplace_back(&n);
                }
            },
            "Canvas");
        // The step comes after the callback has set every field, so the wallet's first frame
        // already finds its boards, texts and popups.
        world.step();
        return *made;
    }

    // Keeps the order of AddNumbers and skips empty entries. The pointers are borrowed from the
    // world and must not outlive it.
    [[nodiscard]] std::vector<game::CoinSystem_AddNumber*> shownPopups(const game::CoinSystem& w) const {
        std::vector<game::CoinSystem_AddNumber*> out;
        for (const auto& p : w.AddNumbers) {
            if (p && p->IsShown()) out.push_back(p.get());
        }
        return out;
    }

    std::vector<int> shopTabs;
    services_test::ScopedRecorder analytics;
    // Declared last and so destroyed first: the recorder and shopTabs are still alive while the
    // world's objects go down.
    eng::testing::HeadlessWorld world{1.0f / 60.0f};
};

} // namespace economy_test
