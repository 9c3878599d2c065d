// The shop's pages as a player meets them, on the screens of a 4:3, a 16:9 and
// a 19.5:9 device: no two things to touch overlap, nothing to touch lies off
// the screen, and every text fits its box and is not covered. Texts are
// measured with the game's own font, as the window draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "scenes/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRenderSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Scenes.h"
#include "game/market/Bag.h"
#include "game/market/Marker_PauseSystem.h"
#include "game/market/Market.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/frame/StoryReplay.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_Boosters.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"
#include "game/market/Market_Upgrades.h"
#include "game/text/GameFont.h"
#include "game/ui/MessageBox.h"

namespace {

using eng::Rect;
using eng::UIDrawList;

// Slack for rounding: a pixel.
constexpr float kSlack = 1.0f;
// A graphic over this share of the screen is a page's backdrop (a dimmer, a
// touch-anywhere catcher): what lies below it belongs to the page behind.
constexpr float kBackdropShare = 0.9f;
// Lines of the game's font are about 1.8 font sizes apart: a text taller than
// this holds two lines or more.
constexpr float kTwoLines = 2.5f;

float overlap(const Rect& a, const Rect& b) {
    const Rect i = eng::intersectRects(a, b);
    return i.w > kSlack && i.h > kSlack ? i.w * i.h : 0.0f;
}

bool within(const eng::GameObject* g, const eng::GameObject& ancestor) {
    for (; g != nullptr; g = g->parent())
        if (g == &ancestor) return true;
    return false;
}

bool isHandler(const eng::GameObject& g) {
    for (const auto& c : g.components())
        if (c->isActiveAndEnabled() && dynamic_cast<eng::IPointerHandler*>(c.get()) != nullptr) return true;
    return false;
}

// The object a touch on `g` goes to, as the event system finds it; nullptr for none.
const eng::GameObject* handlerOf(const eng::GameObject& g) {
    for (const eng::GameObject* o = &g; o != nullptr; o = o->parent())
        if (isHandler(*o)) return o;
    return nullptr;
}

std::string pathOf(const eng::GameObject& g) {
    std::string p = g.name();
    for (const eng::GameObject* o = g.parent(); o != nullptr && o->parent() != nullptr; o = o->parent()) p = o->name() + "/" + p;
    return p;
}

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " " << static_cast<int>(r.w) << "x" << static_cast<int>(r.h) << ")";
    return s.str();
}

// Where a text's lines actually fall inside its box, in screen pixels.
Rect inkOf(const eng::Text& t, const UIDrawList::Item& item) {
    const float scale = item.pixelScale.y;
    const float w = std::min(item.screen.w, t.preferredWidth() * item.pixelScale.x);
    const float h = std::min(item.screen.h, t.preferredHeight() * scale);
    float x = item.screen.x + (item.screen.w - w) * 0.5f;
    if (t.align() == eng::Text::Align::Left) x = item.screen.x;
    if (t.align() == eng::Text::Align::Right) x = item.screen.x + item.screen.w - w;
    float y = item.screen.y + (item.screen.h - h) * 0.5f;
    if (t.valign() == eng::Text::VAlign::Top) y = item.screen.y;
    if (t.valign() == eng::Text::VAlign::Bottom) y = item.screen.y + item.screen.h - h;
    return Rect{x, y, w, h};
}

// What is wrong with the page on screen now, one line per fault.
std::vector<std::string> faultsOnScreen(const UIDrawList& list) {
    const auto& items = list.items();
    const Rect screen{0.0f, 0.0f, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    auto shows = [](const UIDrawList::Item& it) {
        return it.kind == UIDrawList::Item::Kind::Graphic && it.graphic->visible() && it.alpha > 0.05f && it.graphic->color().a > 0.05f;
    };
    std::size_t first = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (shows(it) && it.bounds.w * it.bounds.h >= kBackdropShare * screen.w * screen.h) first = i + 1;
    }
    // A thing to touch is the object that handles the pointer; its area is
    // every graphic below it that catches the pointer (a face, a lip, a label).
    struct Touchable {
        const eng::GameObject* object;
        Rect bounds;
        std::size_t last; // index of its last graphic
    };
    std::vector<Touchable> touchables;
    std::vector<const UIDrawList::Item*> texts;
    for (std::size_t i = first; i < items.size(); ++i) {
        const auto& it = items[i];
        if (!shows(it)) continue;
        if (it.interactable && it.blocksRaycasts && it.graphic->raycastTarget()) {
            if (const eng::GameObject* h = handlerOf(it.graphic->gameObject())) {
                auto found = std::find_if(touchables.begin(), touchables.end(), [h](const Touchable& t) { return t.object == h; });
                if (found == touchables.end()) {
                    touchables.push_back({h, it.bounds, i});
                } else {
                    const Rect& a = found->bounds;
                    const Rect& b = it.bounds;
                    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                    found->bounds = Rect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
                    found->last = i;
                }
            }
        }
        if (const auto* t = dynamic_cast<const eng::Text*>(it.graphic); t != nullptr && !t->text().empty()) texts.push_back(&it);
    }

    std::vector<std::string> faults;
    for (std::size_t a = 0; a < touchables.size(); ++a) {
        const Rect& r = touchables[a].bounds;
        // Wholly off the screen is a board parked out of view; partly off is one cut by the edge.
        const bool parked = overlap(r, screen) <= 0.0f;
        if (!parked && (r.x < -kSlack || r.y < -kSlack || r.x + r.w > screen.w + kSlack || r.y + r.h > screen.h + kSlack))
            faults.push_back("partly off the screen: " + pathOf(*touchables[a].object) + " " + str(r));
        for (std::size_t b = a + 1; b < touchables.size(); ++b) {
            if (within(touchables[a].object, *touchables[b].object) || within(touchables[b].object, *touchables[a].object)) continue;
            if (overlap(r, touchables[b].bounds) > 0.0f)
                faults.push_back("overlap: " + pathOf(*touchables[a].object) + " " + str(r) + " and " + pathOf(*touchables[b].object) + " " +
                                 str(touchables[b].bounds));
        }
    }
    // A graphic drawn over a thing to touch, catching the pointer there, takes its touches.
    for (const Touchable& t : touchables) {
        for (std::size_t i = t.last + 1; i < items.size(); ++i) {
            const auto& later = items[i];
            if (!shows(later) || !later.blocksRaycasts || !later.graphic->raycastTarget()) continue;
            if (within(&later.graphic->gameObject(), *t.object)) continue;
            if (overlap(t.bounds, later.bounds) > 0.0f) {
                faults.push_back("covered: " + pathOf(*t.object) + " " + str(t.bounds) + " under " + pathOf(later.graphic->gameObject()) + " " +
                                 str(later.bounds));
                break;
            }
        }
    }
    for (const UIDrawList::Item* it : texts) {
        const auto& t = *static_cast<const eng::Text*>(it->graphic);
        const eng::Vec2 box = eng::RectTransform::of(t.gameObject()).size();
        const float wide = t.preferredWidth();
        const float tall = t.preferredHeight();
        // A single line may stand taller than its box (the font's line spacing is generous); more lines may not.
        const bool severalLines = tall > kTwoLines * t.fontSize();
        if ((!t.wrap() && wide > box.x + kSlack) || (severalLines && tall > box.y + kSlack))
            faults.push_back("text outside its box: " + pathOf(t.gameObject()) + " needs " + std::to_string(static_cast<int>(wide)) + "x" +
                             std::to_string(static_cast<int>(tall)) + " in " + std::to_string(static_cast<int>(box.x)) + "x" +
                             std::to_string(static_cast<int>(box.y)));
        // Covered: something drawn later, not part of the text, over its lines.
        const Rect ink = inkOf(t, *it);
        for (const auto& later : items) {
            if (&later <= it || !shows(later)) continue;
            const eng::GameObject& over = later.graphic->gameObject();
            if (within(&over, t.gameObject())) continue;
            // Another text covers with its lines only.
            const auto* otherText = dynamic_cast<const eng::Text*>(later.graphic);
            if (otherText != nullptr && otherText->text().empty()) continue;
            const Rect cover = otherText != nullptr ? inkOf(*otherText, later) : later.bounds;
            if (overlap(ink, cover) > 0.0f) {
                faults.push_back("text covered: " + pathOf(t.gameObject()) + " " + str(ink) + " under " + pathOf(over) + " " + str(cover));
                break;
            }
        }
    }
    return faults;
}

// Where the camera draws everything under `root`, in screen pixels; empty when nothing of it shows.
std::optional<Rect> drawnOnScreen(const eng::Engine& e, const eng::GameObject& root) {
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr || !root.activeInHierarchy()) return std::nullopt;
    std::optional<Rect> out;
    for (const eng::SpriteRenderer* r : e.findObjectsOfType<eng::SpriteRenderer>()) {
        if (!within(&r->gameObject(), root) || !r->isActiveAndEnabled() || !r->drawsSomething()) continue;
        const Rect b = r->worldBounds();
        const eng::Vec2 p = cam->worldToScreenPoint({b.x, b.y, 0.0f});
        const eng::Vec2 q = cam->worldToScreenPoint({b.x + b.w, b.y + b.h, 0.0f});
        Rect s{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
        if (out) {
            const float x0 = std::min(out->x, s.x), y0 = std::min(out->y, s.y);
            s = Rect{x0, y0, std::max(out->x + out->w, s.x + s.w) - x0, std::max(out->y + out->h, s.y + s.h) - y0};
        }
        out = s;
    }
    return out;
}

// The HUD may not lie over what the day is about: the customer at the counter
// and the shop's sign. Under a page's backdrop the world is put away, so only
// the day's bare HUD is judged.
std::vector<std::string> faultsOverFigures(const eng::Engine& e, const UIDrawList& list) {
    std::vector<std::string> faults;
    const auto& items = list.items();
    const float screenArea = static_cast<float>(eng::Screen::width() * eng::Screen::height());
    auto shows = [](const UIDrawList::Item& it) {
        return it.kind == UIDrawList::Item::Kind::Graphic && it.graphic->visible() && it.alpha > 0.05f && it.graphic->color().a > 0.05f;
    };
    for (const auto& it : items)
        if (shows(it) && it.bounds.w * it.bounds.h >= kBackdropShare * screenArea) return faults;
    // The start page is a page of its own over the shop at rest, not the day's HUD.
    const game::Market* m = game::Market::Instance.get();
    if (m != nullptr && m->_startGamePage && m->_startGamePage->Root && m->_startGamePage->Root->activeInHierarchy()) return faults;
    std::vector<std::pair<std::string, Rect>> figures;
    if (m != nullptr && m->customerManager && m->customerManager->currentCustomer)
        if (auto r = drawnOnScreen(e, m->customerManager->currentCustomer->gameObject())) figures.emplace_back("the customer", *r);
    for (const game::Market_Upgrades* parts : e.findObjectsOfType<game::Market_Upgrades>()) {
        const eng::GameObject& host = parts->gameObject();
        for (std::size_t i = 0; i < host.childCount(); ++i)
            if (host.child(i).name().rfind("Sign", 0) == 0)
                if (auto r = drawnOnScreen(e, host.child(i))) figures.emplace_back("the shop's sign", *r);
    }
    for (const auto& [what, figure] : figures) {
        for (const auto& it : items) {
            if (!shows(it)) continue;
            const auto* t = dynamic_cast<const eng::Text*>(it.graphic);
            if (t != nullptr && t->text().empty()) continue;
            const Rect r = t != nullptr ? inkOf(*t, it) : it.bounds;
            if (overlap(r, figure) > 0.0f)
                faults.push_back("over " + what + " " + str(figure) + ": " + pathOf(it.graphic->gameObject()) + " " + str(r));
        }
    }
    return faults;
}

struct Screen {
    const char* name;
    int w;
    int h;
};

// The shop scene on a screen, with the game's font measuring texts.
class ShopOnScreen {
public:
    ShopOnScreen(const Screen& s, bool tutorialPlayed) : w(1.0f / 60.0f, 7, s.w, s.h) {
        game::Scenes::Reset();
        renderer = sdl::SdlRenderer::createOffscreen(s.w, s.h, eng::Resources::root() / GameFont::kPath);
        if (renderer) eng::UIRenderSystem::setTextMeasurer(renderer.get());
        eng::PlayerPrefs::SetInt("TutorialPlayed", tutorialPlayed ? 1 : 0);
        content::registerAllScenes(w.engine());
        w.engine().loadScene("Story_Market");
        w.step(2);
    }
    ~ShopOnScreen() {
        eng::UIRenderSystem::setTextMeasurer(nullptr);
        game::Scenes::Reset();
    }
    ShopOnScreen(const ShopOnScreen&) = delete;
    ShopOnScreen& operator=(const ShopOnScreen&) = delete;

    bool until(const std::function<bool()>& done, float seconds = 30.0f) {
        return w.stepUntil(done, static_cast<int>(seconds * 60.0f));
    }
    std::vector<std::string> faults() {
        w.step(40); // animations settle
        w.render();
        const UIDrawList& list = w.engine().system<eng::UIRenderSystem>().lastDrawList();
        std::vector<std::string> all = faultsOnScreen(list);
        for (std::string& f : faultsOverFigures(w.engine(), list)) all.push_back(std::move(f));
        return all;
    }
    game::Market& market() { return *game::Market::Instance; }

    eng::testing::HeadlessWorld w;
    std::unique_ptr<sdl::SdlRenderer> renderer;
};

struct Page {
    const char* name;
    bool tutorial; // a fresh install: the guided day with its conversations
    std::function<bool(ShopOnScreen&)> show; // false when the page never came
    bool replay = false; // the day is played in a replay of the story
};

bool startPage(ShopOnScreen& s) {
    return s.until([&] {
        auto* m = game::Market::Instance.get();
        return m != nullptr && m->_startGamePage && m->_startGamePage->Root && m->_startGamePage->Root->activeInHierarchy() &&
               !m->_startGamePage->cantClick;
    });
}

bool dayWithCustomer(ShopOnScreen& s) {
    if (!startPage(s)) return false;
    s.market()._startGamePage->OnStartClick();
    return s.until([&] { return s.market().customerManager && s.market().customerManager->IsCustomerReadyForGet; }, 60.0f);
}

const std::vector<Page>& pages() {
    static const std::vector<Page> p = {
        {"start page", false, startPage},
        {"start page, goods upgrade", false,
         [](ShopOnScreen& s) {
             if (!startPage(s)) return false;
             s.market()._startGamePage->OnUpgradeItems();
             return true;
         }},
        {"start page, shop upgrade", false,
         [](ShopOnScreen& s) {
             if (!startPage(s)) return false;
             s.market()._startGamePage->OnUpgradeMarket();
             return true;
         }},
        {"start page, goods upgrade short of coins", false,
         [](ShopOnScreen& s) {
             if (!startPage(s)) return false;
             game::CoinSystem::SetCoin(10);
             if (game::CoinSystem::Instance) game::CoinSystem::Instance->RefreshCoinText(-1);
             s.market()._startGamePage->OnUpgradeItems();
             s.w.step(2);
             return s.market()._startGamePage->_itemUpgrade->ShowsShortOfCoins();
         }},
        {"start page, shop upgrade short of coins", false,
         [](ShopOnScreen& s) {
             if (!startPage(s)) return false;
             game::CoinSystem::SetCoin(10);
             if (game::CoinSystem::Instance) game::CoinSystem::Instance->RefreshCoinText(-1);
             s.market()._startGamePage->OnUpgradeMarket();
             s.w.step(2);
             return s.market()._startGamePage->_marketUpgrade->ShowsShortOfCoins();
         }},
        {"start page, a booster's message box", false,
         [](ShopOnScreen& s) {
             if (!startPage(s)) return false;
             auto boosters = s.w.engine().findObjectsOfType<game::Market_UI_StartGame_BoosterButton>();
             if (boosters.empty()) return false;
             boosters.front()->OnInfoClick();
             return game::MessageBox::Instance && game::MessageBox::Instance->gameObject().activeInHierarchy();
         }},
        {"the day with a customer", false, dayWithCustomer},
        {"the day, a bag in hand", false,
         [](ShopOnScreen& s) {
             if (!dayWithCustomer(s)) return false;
             for (game::Bag* b : s.w.engine().findObjectsOfType<game::Bag>())
                 if (b->Capacity == s.market().customerManager->CurrentItemsCount()) s.market().OnBagClick(*b);
             return s.until([&] { return static_cast<bool>(s.market().currentBag); });
         }},
        {"the pause page", false,
         [](ShopOnScreen& s) {
             if (!dayWithCustomer(s)) return false;
             auto pause = s.w.engine().findObjectsOfType<game::Marker_PauseSystem>();
             if (pause.empty()) return false;
             pause.front()->OnPauseClick();
             return true;
         }},
        {"game over", false,
         [](ShopOnScreen& s) {
             if (!dayWithCustomer(s)) return false;
             s.market().SetTimerToEnd();
             return s.until([&] { return s.market()._gameOverPage && s.market()._gameOverPage->canClick; }, 60.0f);
         }},
        {"game over on a record day", false,
         [](ShopOnScreen& s) {
             if (!dayWithCustomer(s)) return false;
             s.market().AddCoin(1250, game::Market::CoinType::Item, {});
             s.market().SetTimerToEnd();
             const bool shown = s.until([&] { return s.market()._gameOverPage && s.market()._gameOverPage->canClick; }, 60.0f);
             s.w.step(300); // the coins fly into the wallet
             return shown;
         }},
        {"start page in a replay of the story", false, startPage, true},
        {"game over in a replay of the story", false,
         [](ShopOnScreen& s) {
             if (!dayWithCustomer(s)) return false;
             s.market().AddCoin(1250, game::Market::CoinType::Item, {});
             s.market().SetTimerToEnd();
             return s.until([&] { return s.market()._gameOverPage && s.market()._gameOverPage->canClick; }, 60.0f);
         },
         true},
        {"a conversation", true,
         [](ShopOnScreen& s) {
             return s.until([] {
                 auto* c = game::Conversation::ConversationSystem::Instance.get();
                 return c != nullptr && c->InConversation();
             }, 60.0f);
         }},
    };
    return p;
}

} // namespace

// The check itself, on a page built to hold one fault of each kind.
TEST(ShopLayout, TheCheckFindsEachKindOfFaultAndPassesAFittedPage) {
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    eng::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto button = [&](const std::string& name, eng::Vec2 at) -> eng::GameObject& {
        eng::GameObject& b = canvas.createChild(name);
        eng::RectTransform::of(b).place({0, 0}, at, {200, 80});
        b.addComponent<eng::Image>();
        b.addComponent<eng::Button>();
        return b;
    };
    auto label = [&](eng::GameObject& parent, const std::string& name, const std::string& text, eng::Vec2 at, eng::Vec2 size) -> eng::Text& {
        eng::GameObject& g = parent.createChild(name);
        eng::RectTransform::of(g).place({0, 0}, at, size);
        auto& t = g.addComponent<eng::Text>();
        t.setText(text).setFontSize(20);
        return t;
    };
    button("A", {100, 100});
    eng::GameObject& b = button("B", {500, 100});
    label(b, "Fits", "OK", {10, 10}, {180, 60});
    w.step(2);
    w.render();
    EXPECT_TRUE(faultsOnScreen(w.engine().system<eng::UIRenderSystem>().lastDrawList()).empty());

    button("OverA", {250, 120});              // overlaps A
    button("Cut", {1200, 300});               // runs past the right edge
    label(canvas, "Long", std::string(40, 'x'), {100, 400}, {100, 40}); // 400 wide in 100
    eng::GameObject& cover = canvas.createChild("Cover");
    eng::RectTransform::of(cover).place({0, 0}, {90, 390}, {60, 60});
    cover.addComponent<eng::Image>().setRaycastTarget(false);
    w.step(2);
    w.render();
    const std::vector<std::string> faults = faultsOnScreen(w.engine().system<eng::UIRenderSystem>().lastDrawList());
    auto has = [&](const std::string& start, const std::string& what) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0 && f.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(has("overlap: ", "OverA")) << faults.size();
    EXPECT_TRUE(has("partly off the screen: ", "Cut"));
    EXPECT_TRUE(has("text outside its box: ", "Long"));
    EXPECT_TRUE(has("text covered: ", "Long"));
    EXPECT_EQ(faults.size(), 5u) << "overlap and cover of A by OverA, the cut button, the long text twice";
}

// The check of the HUD against the world: a panel over the shop's sign is a
// fault, the same panel clear of it is not.
TEST(ShopLayout, TheCheckFindsTheHudOverTheShopsSign) {
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    w.create("Camera").addComponent<eng::Camera>().setOrthographicSize(5.0f);
    eng::GameObject& parts = w.create("ShopParts");
    parts.addComponent<game::Market_Upgrades>();
    parts.createChild("Sign0").addComponent<eng::SpriteRenderer>(eng::SpriteShape::Rectangle, eng::Vec2{4.0f, 1.0f});
    eng::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::GameObject& panel = canvas.createChild("Timer");
    panel.addComponent<eng::Image>();
    struct Case {
        const char* what;
        eng::Vec2 at;
        eng::Vec2 size;
        bool fault;
    };
    // The sign stands in the middle of the screen; the bands lie symmetric about it or clear of it.
    const Case cases[] = {{"a band across the middle", {0, 160}, {1280, 400}, true},
                          {"a band along an edge", {0, 600}, {1280, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RectTransform::of(panel).place({0, 0}, c.at, c.size);
        w.step(2);
        w.render();
        const std::vector<std::string> faults = faultsOverFigures(w.engine(), w.engine().system<eng::UIRenderSystem>().lastDrawList());
        const bool found = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("over the shop's sign") == 0 && f.find("Timer") != std::string::npos;
        });
        EXPECT_EQ(found, c.fault) << faults.size();
    }
}

// Every page and state of the shop at three aspects: no two interactive
// elements overlap, no text runs outside its box or under another element,
// nothing interactive lies off the screen.
TEST(ShopLayout, EveryPageFitsTheScreenOfEveryAspect) {
    const Screen screens[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};
    for (const Screen& screen : screens) {
        for (const Page& page : pages()) {
            SCOPED_TRACE(std::string(screen.name) + ", " + page.name);
            struct EndsReplay {
                ~EndsReplay() { game::StoryReplay::End("City"); }
            } endsReplay;
            if (page.replay) game::StoryReplay::Begin("City", 0);
            ShopOnScreen s(screen, !page.tutorial);
            ASSERT_TRUE(s.renderer) << "no off-screen renderer";
            ASSERT_TRUE(page.show(s)) << "the page never came";
            const std::vector<std::string> faults = s.faults();
            // Pictures of every page, for a person to look at, when asked for.
            if (const char* dir = std::getenv("SHOP_LAYOUT_SCREENSHOT_DIR")) {
                s.w.engine().render(*s.renderer);
                std::string file = std::string(page.name) + "-" + std::to_string(screen.w) + ".png";
                std::replace_if(file.begin(), file.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.'; }, '-');
                EXPECT_TRUE(s.renderer->saveScreenshot(std::filesystem::path(dir) / file));
            }
            std::string all;
            for (const std::string& f : faults) all += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
        }
    }
}
