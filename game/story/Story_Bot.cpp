#include "game/story/Story_Bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/TouchGesture.h"
#include "engine/testing/BotRegistry.h"
#include "engine/testing/BotScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/market/Market_Record.h"
#include "game/story/additive/E01_EndCinematic.h"
#include "game/story/additive/E01_StartCinematic.h"
#include "game/story/progress/StoryData.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/companions/Story_Companion.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/story/Story_Input.h"
#include "game/story/points/Story_ItemArrow.h"
#include "game/story/points/Story_ItemArrows.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Flash.h"
#include "game/story/Story_Record.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/frame/StoryReplay.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {

// Frames between the end of one touch and the next decision: a quick player's pace.
constexpr int kPaceFrames = 8;
// Frames between two looks while there is nothing to do.
constexpr int kLookAgainFrames = 3;
// Frames a drag of the photo game's view takes.
constexpr int kDragFrames = 12;
// A walk towards a marker or a companion is let go after this long.
constexpr float kLongestWalk = 10.0f;
constexpr float kCompanionWalk = 3.0f;
// Nothing to touch for this long at the last checkpoint: the street has settled, the episode is over.
constexpr float kSettleSeconds = 3.0f;
// A figure this far (a share of the screen's width) past the edge still shows in part.
constexpr float kEdgeShows = 0.05f;

bool shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

Story_Record& record() { return Story_Record::Run(); }

// The checkpoint counted over all episodes, so a later one is always larger.
int linearCheckpoint(const StoryData& d) {
    int n = 0;
    const int e = std::clamp(d.CurrentEpisode(), 0, std::max(0, static_cast<int>(d.Episodes.size()) - 1));
    for (int i = 0; i < e; ++i) n += static_cast<int>(d.Episodes[static_cast<std::size_t>(i)].CheckPoints.size());
    return n + d.CurrentCheckPoint();
}

} // namespace

void Story_Bot::Register() {
    for (const char* scene : {kStreet, kStartFilm, kEndFilm}) {
        eng::BotRegistry::add(scene, [scene](eng::GameObject& host, const eng::BotSettings& s) {
            auto& bot = host.addComponent<Story_Bot>();
            bot.Scene = scene;
            bot.OpenedFrom = s.openedFrom;
        });
    }
}

eng::BotScreen& Story_Bot::screen() { return eng::Engine::current().system<eng::BotScreen>(); }

void Story_Bot::start() {
    Story_Record& r = record();
    // Back from the shop: the days played there count for the story.
    if (Scene == kStreet && r.days_at_leaving >= 0) {
        r.market_days += std::max(0, Market_Record::Run().days_played - r.days_at_leaving);
        r.days_at_leaving = -1;
    }
    if (auto* talk = Conversation::ConversationSystem::Instance.get())
        (void)talk->OnStartConversationEvent.subscribe(gameObject(), [](const std::vector<std::string>&) { ++record().conversations_played; });
}

bool Story_Bot::tapIfShown(eng::GameObject& target) {
    eng::BotScreen& s = screen();
    if (!target.activeInHierarchy() || !s.isTouchable(target)) return false;
    if (s.tap(target)) acted(kPaceFrames);
    return true;
}

void Story_Bot::acted(int paceFrames) {
    m_idle = 0.0f;
    m_wait = paceFrames;
    m_paced = true;
    m_endIdle = 0.0f;
}

void Story_Bot::noteProgress() {
    const StoryData* d = StoryData::Instance.get();
    if (d == nullptr || d->Episodes.empty()) return;
    Story_Record& r = record();
    const int now = linearCheckpoint(*d);
    if (r.checkpoint_seen >= 0 && now > r.checkpoint_seen) {
        r.checkpoints_reached += now - r.checkpoint_seen;
        r.street_seconds_since_progress = 0.0f;
    }
    r.checkpoint_seen = std::max(r.checkpoint_seen, now);
}

void Story_Bot::checkFreeze(const Story_GamePlay& g) {
    const int checkpoint = record().checkpoint_seen;
    if (checkpoint == m_freezeChecked || !g.hasStarted()) return;
    if (!g.OnTop().empty() || g.CurrentPoint || g.PlayerGoingToPos) {
        m_frozenSettled = 0.0f;
        return;
    }
    if (g.lastCharacterState.empty()) {
        m_freezeChecked = checkpoint;
        m_frozenSettled = 0.0f;
        return;
    }
    // A freeze of its own may stand a moment (the episode's end before its films).
    m_frozenSettled += eng::Time::unscaledDeltaTime();
    if (m_frozenSettled >= kSettleSeconds)
        screen().giveUp("the street is frozen " + std::to_string(g.lastCharacterState.size()) + " deep at checkpoint " +
                        std::to_string(checkpoint) + " with nothing over it");
}

void Story_Bot::update() {
    eng::BotScreen& s = screen();
    const eng::Scene* active = eng::Engine::current().activeScene();
    if (active == nullptr || active->name() != Scene) {
        // The street left for the shop: what the shop plays from here counts for the story.
        if (Scene == kStreet && active != nullptr && active->name() == "Story_Market" && record().days_at_leaving < 0)
            record().days_at_leaving = Market_Record::Run().days_played;
        stopWalking();
        if (!s.busy()) eng::Destroy(gameObject());
        return;
    }
    if (Scene == kStreet) {
        noteProgress();
        // Busy without getting anywhere (a purchase never paid, a point that never ends) is stuck too.
        Story_Record& r = record();
        r.street_seconds_since_progress += eng::Time::unscaledDeltaTime();
        if (const Story_GamePlay* g = Story_GamePlay::Instance.get()) checkFreeze(*g);
        if (r.street_seconds_since_progress > kNoProgressSeconds && !r.episode_done)
            s.giveUp("no checkpoint reached in " + std::to_string(static_cast<int>(kNoProgressSeconds)) + " s on the street (at checkpoint " +
                     std::to_string(r.checkpoint_seen) + ")");
    }
    if (m_quitIn >= 0.0f) {
        m_quitIn -= eng::Time::unscaledDeltaTime();
        if (m_quitIn < 0.0f) eng::Application::quit();
        return;
    }
    if (m_walking) return keepWalking();
    if (s.busy()) return;
    // Waiting after a touch is the bot's pace; waiting with nothing to touch is idling.
    if (!m_paced) m_idle += eng::Time::unscaledDeltaTime();
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    const int before = s.stats().taps + s.stats().drags;
    decide();
    if (s.stats().taps + s.stats().drags != before || m_quitIn >= 0.0f) return; // acted() has set the pace
    m_paced = false;
    m_wait = kLookAgainFrames;
    if (m_idle >= kStuckSeconds)
        s.giveUp("nothing to do for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in '" + Scene + "' before the episode's end; saw " +
                 (m_saw.empty() ? std::string("nothing to touch") : m_saw));
}

void Story_Bot::decide() {
    m_saw.clear();
    if (modal()) return;
    if (Scene != kStreet) {
        (void)film();
        return;
    }
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) (void)street(*g);
    else m_saw = "no street controller";
}

// What lies over everything else, in every scene of the story: the message
// box, the currency shop, a conversation, a question, the purchase page.
bool Story_Bot::modal() {
    if (MessageBox* box = MessageBox::Instance.get(); box != nullptr && box->IsShowing()) {
        // A notice is read and closed; a question is answered yes (go to the shop, buy the stage).
        const bool closed = box->OkButtonObj && tapIfShown(*box->OkButtonObj);
        if (closed && Scene == kEndFilm) {
            if (const E01_EndCinematic* c = m_endFilm.first(); c != nullptr && c->MessageShown() && !record().closing_films_seen) {
                record().closing_films_seen = true;
                record().closing_films_episode = StoryData::EndedEpisode(StoryData::kSaveName);
                ++record().episodes_done;
            }
        }
        if (!closed && box->YesButtonObj) (void)tapIfShown(*box->YesButtonObj);
        m_saw = "the message box";
        return true;
    }
    Story_GamePlay* g = Story_GamePlay::Instance.get();
    Story_ShopPage* page = g != nullptr ? g->ShopPage.get() : nullptr;
    if (CurrencyShop* shop = CurrencyShop::Instance.get(); shop != nullptr && shop->IsOpen()) {
        // Opened by a purchase the wallet could not pay: closed, and the purchase given up.
        m_cancelPurchase = page != nullptr && page->IsAsking();
        if (shop->CloseButtonObj) (void)tapIfShown(*shop->CloseButtonObj);
        m_saw = "the currency shop";
        return true;
    }
    if (auto* talk = Conversation::ConversationSystem::Instance.get(); talk != nullptr && talk->InConversation()) {
        if (talk->ScreenRoot) (void)tapIfShown(*talk->ScreenRoot);
        m_saw = "a conversation";
        return true;
    }
    if (auto* q = MultiQuestion::MultiQuestionSystem::Instance.get(); q != nullptr && q->IsOpen()) {
        m_saw = "a question";
        // A topic still open first; the closing "..." only when none is left.
        MultiQuestion::UI_MultiQuestion_Button* topic = nullptr;
        MultiQuestion::UI_MultiQuestion_Button* close = nullptr;
        for (const auto& ref : q->Buttons()) {
            MultiQuestion::UI_MultiQuestion_Button* b = ref.get();
            if (b == nullptr || !b->IsEnabled || !b->MyButton || !b->MyButton->isInteractable()) continue;
            const bool isClose = b->MyText && b->MyText->text() == "...";
            if (isClose) {
                if (close == nullptr) close = b;
            } else if (topic == nullptr) {
                topic = b;
            }
        }
        MultiQuestion::UI_MultiQuestion_Button* pick = topic != nullptr ? topic : close;
        if (pick != nullptr) {
            const int before = screen().stats().taps;
            (void)tapIfShown(pick->MyButton->gameObject());
            if (pick == topic && screen().stats().taps > before) ++record().questions_answered;
        }
        return true;
    }
    if (page != nullptr && page->IsAsking()) {
        // Bought; unless the wallet was short and opened the currency shop: then it is given up.
        m_saw = "the purchase page";
        const eng::Ref<eng::Button>& b = m_cancelPurchase ? page->CancelButton : page->BuyButton;
        if (b && tapIfShown(b->gameObject()) && m_cancelPurchase) m_cancelPurchase = false;
        return true;
    }
    return false;
}

// The films: not skippable; the opening's continue prompt, the closing's
// message (a modal) once they are over.
bool Story_Bot::film() {
    if (Scene == kStartFilm) {
        const E01_StartCinematic* c = m_startFilm.first();
        if (c == nullptr || !c->VideoEnded() || !shown(c->EndText)) {
            m_saw = "the opening film";
            return false;
        }
        if (eng::Button* go = c->EndText->getComponentInChildren<eng::Button>(); go != nullptr && tapIfShown(go->gameObject())) return true;
        m_saw = "the opening film's prompt, its button not shown";
        return false;
    }
    m_saw = "the closing films";
    return false;
}

bool Story_Bot::street(Story_GamePlay& g) {
    if (g.BlackLoading && shown(g.BlackLoading->PageObj)) {
        m_saw = "the loading page";
        return false;
    }
    if (Story_Minigame_TakePhoto* p = m_photo.first(); p != nullptr && !p->Ended()) {
        m_saw = "the photo game";
        return photo(*p);
    }
    if (!g.CanMove() || g.PlayerGoingToPos) {
        m_saw = g.PlayerGoingToPos ? "the character walking to a point" : "the character held (frozen) with nothing to touch";
        return false;
    }
    const StoryData* d = StoryData::Instance.get();
    const bool atEnd = d != nullptr && d->IsEnd();
    // Ample coins and a tag in view: the companions first, the end included.
    // A replay is for looking back: the bot buys nothing new in one.
    if (!StoryReplay::On() && companions(g)) return true;
    // Another episode's closing films (one the story went on from) do not end this one.
    if (record().closing_films_seen && d != nullptr && record().closing_films_episode != d->CurrentEpisodeD) record().closing_films_seen = false;
    if (atEnd && record().closing_films_seen) return finish("after the closing films");
    if (markers()) return true;
    if (followArrow(g)) return true;
    // At the last checkpoint with nothing left to touch the episode is over too
    // (a run that resumes there, the closing films seen in an earlier one).
    m_endIdle = atEnd ? m_endIdle + eng::Time::unscaledDeltaTime() * static_cast<float>(kLookAgainFrames + 1) : 0.0f;
    if (atEnd && m_endIdle >= kSettleSeconds) return finish("at its last checkpoint, nothing left to do");
    m_saw = "the street with no marker and no arrow in view";
    return false;
}

bool Story_Bot::finish(const std::string& how) {
    Story_Record& r = record();
    if (!r.episode_done) eng::Log::info("bot: the episode is done (" + how + ")");
    r.episode_done = true;
    m_quitIn = 1.0f;
    return true;
}

bool Story_Bot::photo(Story_Minigame_TakePhoto& p) {
    if (!p.canPlay || (p._flash && p._flash->gameObject().activeInHierarchy())) return false;
    if (p.currentPhoto < 0 || p.currentPhoto >= static_cast<int>(p.Photos.size()) || !p._transform) return false;
    if (p._shotButton && p._shotButton->isInteractable() && tapIfShown(p._shotButton->gameObject())) {
        acted(kPaceFrames * 3); // the flash plays
        return true;
    }
    // The picture follows the finger one to one, so the view goes the other
    // way: to bring the view onto the target the finger drags the picture by
    // the distance, against it, in the view's world units per pixel.
    const eng::Vec3 at = p._transform->transform().localPosition();
    const eng::Vec3 target = p.Photos[static_cast<std::size_t>(p.currentPhoto)].Pos;
    const eng::Vec2 d{target.x - at.x, target.y - at.y};
    const float perPixel = p.WorldPerPixel();
    if (perPixel <= 0.0f) return false;
    eng::Vec2 px{-d.x / perPixel, d.y / perPixel};
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // At most most of the screen per drag; the next one goes on from there.
    // In the upper part of the view: the zoom slider and the shot button keep the bottom.
    const float fit = std::min({1.0f, 0.6f * w / std::max(1.0f, std::fabs(px.x)), 0.45f * h / std::max(1.0f, std::fabs(px.y))});
    px = px * fit;
    const eng::Vec2 mid{w * 0.5f, h * 0.32f};
    if (!screen().drag(mid - px * 0.5f, mid + px * 0.5f, kDragFrames)) return false;
    acted(4);
    return true;
}

bool Story_Bot::companions(Story_GamePlay& g) {
    Story_Record& r = record();
    const int coins = CoinSystem::Coin();
    const eng::Camera* cam = eng::Camera::main();
    const std::vector<Story_Companion*> all = m_companions.all();
    for (Story_Companion* c : all) {
        const int shownStage = c->ShownStage();
        // The tag over stage 0 buys stage 1, the one over stage 1 buys stage 2.
        if (shownStage < 0 || shownStage > 1 || static_cast<std::size_t>(shownStage) >= c->BuyTags.size()) continue;
        const int stage = shownStage + 1;
        const std::string key = c->gameObject().name() + "/" + std::to_string(stage);
        // A second stage waits until every companion's first one is paid for: both companions join first.
        int reserve = 0;
        if (stage == 2)
            for (const Story_Companion* other : all)
                if (other != c && !other->StageBought(1)) reserve += other->StagePrice(1);
        if (r.stages_asked.contains(key) || c->StageBought(stage) || coins < c->StagePrice(stage) + kCoinMargin + reserve) continue;
        const eng::Ref<eng::GameObject>& tag = c->BuyTags[static_cast<std::size_t>(shownStage)];
        if (!tag) continue;
        if (tag->activeInHierarchy() && screen().isTouchable(*tag)) {
            if (screen().tap(*tag)) {
                r.stages_asked.insert(key);
                acted(kPaceFrames);
            }
            return true;
        }
        // The companion stands in view but its tag is cut by the edge: a few steps towards it.
        const eng::GameObject* figure = c->Javads[static_cast<std::size_t>(shownStage)].get();
        const Story_CharacterMove* me = g.MyCharacter.get();
        if (cam == nullptr || figure == nullptr || me == nullptr) continue;
        // Where the companion stands: at the edge, part of the figure shows.
        const float sx = cam->worldToScreenPoint(figure->transform().position()).x;
        const float w = static_cast<float>(eng::Screen::width());
        if (sx < -kEdgeShows * w || sx > (1.0f + kEdgeShows) * w) continue;
        const std::string walkKey = key + "/walked";
        if (r.stages_asked.contains(walkKey)) continue;
        r.stages_asked.insert(walkKey);
        walk(g, figure->transform().position().x > me->X(), tag.get(), kCompanionWalk);
        if (m_walking) return true;
    }
    return false;
}

bool Story_Bot::markers() {
    Story_IPManager* ip = Story_IPManager::Instance.get();
    if (ip == nullptr || !Story_IPManager::CanClick()) return false;
    for (const auto& ref : ip->ActiveVisuals) {
        Story_IPVisual* v = ref.get();
        if (v == nullptr || !v->IsActive || v->isOpen || !v->Button || !v->Button->isInteractable()) continue;
        if (tapIfShown(v->Button->gameObject())) return true;
    }
    return false;
}

bool Story_Bot::followArrow(Story_GamePlay& g) {
    Story_ItemArrows* arrows = Story_ItemArrows::Instance.get();
    const Story_CharacterMove* me = g.MyCharacter.get();
    if (arrows == nullptr || me == nullptr || (arrows->_canvasGroup && arrows->_canvasGroup->alpha() <= 0.0f)) return false;
    // The nearest marker an arrow points to.
    Story_IPVisual* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : arrows->_activeArrow) {
        const Story_ItemArrow* a = ref.get();
        if (a == nullptr || !a->gameObject().activeInHierarchy() || !a->_target || !a->_target->IsActive) continue;
        const float distance = std::fabs(a->_target->WorldPos().x - me->X());
        if (best == nullptr || distance < bestDistance) {
            best = a->_target.get();
            bestDistance = distance;
        }
    }
    if (best == nullptr || !best->Button) return false;
    walk(g, best->WorldPos().x > me->X(), &best->Button->gameObject(), kLongestWalk);
    return m_walking;
}

void Story_Bot::walk(Story_GamePlay& g, bool right, eng::GameObject* until, float seconds) {
    Story_Input* in = g._input.get();
    if (in == nullptr) return;
    const eng::Ref<eng::Button>& button = right ? in->RightButton : in->LeftButton;
    if (!button || !button->gameObject().activeInHierarchy() || !screen().isTouchable(button->gameObject())) return;
    if (!screen().hold(button->gameObject())) return;
    m_walking = true;
    m_walkUntil = until;
    m_walkLeft = seconds;
    acted(kPaceFrames);
}

void Story_Bot::keepWalking() {
    m_walkLeft -= eng::Time::unscaledDeltaTime();
    const bool arrived = m_walkUntil && m_walkUntil->activeInHierarchy() && screen().isTouchable(*m_walkUntil);
    const auto* talk = Conversation::ConversationSystem::Instance.get();
    const bool interrupted = (talk != nullptr && talk->InConversation()) || (MessageBox::Instance && MessageBox::Instance->IsShowing());
    if (arrived || interrupted || !m_walkUntil || m_walkLeft <= 0.0f) stopWalking();
}

void Story_Bot::stopWalking() {
    if (!m_walking) return;
    screen().release();
    m_walking = false;
    m_walkUntil = nullptr;
    acted(kPaceFrames);
}

} // namespace game
