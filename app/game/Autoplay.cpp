#include "app/game/Autoplay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"

#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Bag.h"
#include "game/market/Market.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Record.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/ui/MessageBox.h"

namespace app {

namespace {

// The bot's pointer: events are handed in at the very start of a frame's
// touch phase, before the UI and the colliders read the pointer, as a
// platform backend does between frames.
class BotPointer final : public eng::EngineSystem {
public:
    [[nodiscard]] int phaseOrder(eng::FramePhase phase) const override {
        return phase == eng::FramePhase::Touch ? -1000 : 0;
    }
    void touch() override {
        if (m_down) eng::Input::injectPointerDown(m_at);
        if (m_upNext) eng::Input::injectPointerUp(m_at);
        m_down = m_upNext = false;
    }
    void press(eng::Vec2 at) {
        m_at = at;
        eng::Input::injectPointerMove(at);
        m_down = true;
    }
    void release() { m_upNext = true; }

private:
    eng::Vec2 m_at{};
    bool m_down = false;
    bool m_upNext = false;
};

// Decides one tap at a time from what is on screen and taps it (down, then up
// on the next frame), waiting a few frames between taps like a quick player.
class MarketBot final : public eng::Component {
public:
    int Days = 1;

    void update() override {
        if (m_up) {
            eng::Engine::current().system<BotPointer>().release();
            m_up = false;
            m_wait = 8;
            return;
        }
        if (m_wait-- > 0) return;
        if (m_quitIn > 0.0f) {
            m_quitIn -= eng::Time::unscaledDeltaTime();
            if (m_quitIn <= 0.0f) eng::Application::quit();
            return;
        }
        // A conversation on screen: touch through it, line by line.
        if (auto* talk = game::Conversation::ConversationSystem::Instance.get(); talk != nullptr && talk->InConversation())
            return tapScreen({eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f});
        // A notice (the store can't save, say): dismissed, as a player would.
        if (auto* box = game::MessageBox::Instance.get();
            box != nullptr && box->IsShowing() && box->OkButtonObj && box->OkButtonObj->activeInHierarchy())
            return tapUi(box->OkButtonObj.get());
        game::Market* m = game::Market::Instance.get();
        if (m == nullptr) return;
        if (m->IsTutorial) return tutorial(*m);
        if (m->CurrentState == game::Market::State::Intro) return startDay(*m);
        if (m->CurrentState == game::Market::State::GamePlay) return serve(*m);
        finishDay(*m);
    }

private:
    void tapScreen(eng::Vec2 p) {
        eng::Engine::current().system<BotPointer>().press(p);
        m_up = true;
    }
    void tapUi(eng::GameObject* g) {
        if (g == nullptr || !g->activeInHierarchy()) return;
        const eng::Rect r = eng::RectTransform::of(*g).screenRect();
        tapScreen({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
    }
    void tapWorld(eng::Vec3 p) {
        eng::Camera* cam = eng::Camera::main();
        if (cam == nullptr) return;
        const eng::Vec2 at = cam->worldToScreenPoint(p);
        // A player cannot touch what a HUD element covers: wait for the camera to move on.
        if (eng::Engine::current().system<eng::UIEventSystem>().raycast(at) != nullptr) return;
        tapScreen(at);
    }

    void startDay(game::Market& m) {
        if (!m._startGamePage || m._startGamePage->cantClick || !m._startGamePage->_mainPage) return;
        tapUi(m._startGamePage->_mainPage->findChild("Start"));
    }

    // Taps the customer's coins; true when there was one to tap.
    bool collect(game::Market_CustomerManager& cm) {
        for (auto& coin : cm.Coins)
            if (coin && coin->IsActive() && !coin->isEnded) {
                tapWorld(coin->transform().position());
                return true;
            }
        return false;
    }

    void tapGive(game::Market& m) {
        if (m._bagControl && m._bagControl->GiveButton) tapUi(&m._bagControl->GiveButton->gameObject());
    }

    // The guided day: does what the hint on show asks, nothing else.
    void tutorial(game::Market& m) {
        game::Market_Tutorial* t = m.Tutorial.get();
        game::Market_CustomerManager* cm = m.customerManager.get();
        if (t == nullptr || cm == nullptr || !m.seller || m.CurrentState != game::Market::State::GamePlay) return;
        if (collect(*cm)) return;
        if (!m.seller->CanDoAction() || m.lastBag) return;
        auto showing = [](const eng::Ref<eng::GameObject>& hint) { return hint && hint->activeInHierarchy(); };
        if (showing(t->_pickBagHint)) {
            for (game::Bag* b : eng::Engine::current().findObjectsOfType<game::Bag>())
                if (b->Capacity == cm->CurrentItemsCount()) return tapWorld(b->GetPos());
            return;
        }
        if (showing(t->_pickItemHint)) {
            if (!cm->currentCustomerList.empty() && cm->currentCustomerList.front())
                tapWorld(cm->currentCustomerList.front()->GetWorldPos());
            return;
        }
        // The arrow stands in the customer's touch area: touching it hands the bag over.
        if (showing(t->_giveArrowHint)) tapWorld(t->_giveArrowHint->transform().position());
    }

    void serve(game::Market& m) {
        game::Market_CustomerManager* cm = m.customerManager.get();
        if (cm == nullptr || !m.seller) return;
        if (collect(*cm)) return;
        if (!cm->CanGiveBag() || !m.seller->CanDoAction() || m.lastBag) return;
        std::vector<game::Market_Item*> needed;
        for (std::size_t i = 0; i < cm->currentCustomerList.size(); ++i)
            if (!cm->currentCustomerListBool[i] && cm->currentCustomerList[i]) needed.push_back(cm->currentCustomerList[i].get());
        if (needed.empty()) return;
        if (!m.currentBag) {
            for (game::Bag* b : eng::Engine::current().findObjectsOfType<game::Bag>())
                if (b->Capacity == static_cast<int>(needed.size())) return tapWorld(b->GetPos());
            return;
        }
        if (m.currentItem.size() < needed.size()) return tapWorld(needed[m.currentItem.size()]->GetWorldPos());
        tapGive(m);
    }

    void finishDay(game::Market& m) {
        game::Market_UI_GameOver* page = m._gameOverPage.get();
        if (page == nullptr || !page->canClick || !page->Root) return;
        const bool again = game::Market_Record::Run().days_played < Days;
        tapUi(page->Root->findChild(again ? "Panel/Again" : "Panel/Back"));
        if (!again) m_quitIn = 1.5f;
    }

    bool m_up = false;
    int m_wait = 30;
    float m_quitIn = 0.0f;
};

} // namespace

void startAutoplay(eng::Engine& engine, int days) {
    auto& g = engine.persistentScene().createRoot("Autoplay");
    g.addComponent<MarketBot>().Days = days;
}

void addMarketReport(nlohmann::json& report) {
    const auto& r = game::Market_Record::Run();
    if (r.days_played == 0 && report.value("scene", std::string()) != "Story_Market") return;
    report["market"] = {{"days_played", r.days_played},
                        {"customers_served", r.customers_served},
                        {"customers_lost", r.customers_lost},
                        {"day_results", r.day_results},
                        {"tutorials_played", r.tutorials_played},
                        {"tutorial_seconds", r.tutorial_seconds},
                        {"wallet_coins", game::CoinSystem::Coin()}};
}

} // namespace app
