/*
 * Plays a street point's job list one step at a time. DoYourJob starts the job at an index and
 * often returns while another system works; that system's callback leads to DoneJob, which starts
 * the next job or closes the visit by telling Story_GamePlay and raising OnEnd. RefuseJob stops
 * the list when the street is busy and raises no OnEnd. The field counter holds the position
 * between callbacks, so a started job has to reach one of these two. Taps and walk-ins enter
 * through SetCurrentZone.
 */
#include "game/story/points/InteractivePoint.h"

#include <cmath>

#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/frame/MainManager.h"
#include "game/frame/UserData.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventTrigger.h"
#include "game/story/events/EventTriggerBetween.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/ui/MessageBox.h"

namespace game {

const char* ToString(InteractivePoint::JobType t) {
    switch (t) {
    case InteractivePoint::JobType::Conversation: return "Conversation";
    case InteractivePoint::JobType::GoMarketGamePlay: return "GoMarketGamePlay";
    case InteractivePoint::JobType::Buy: return "Buy";
    case InteractivePoint::JobType::Custom: return "Custom";
    case InteractivePoint::JobType::ShowAdditive: return "ShowAdditive";
    case InteractivePoint::JobType::Question: return "Question";
    }
    // Reached when a number outside the enum was cast to JobType.
    return "?";
}

namespace {
// "conversations/Baker_Hello" names its end event "Baker_Hello_End".
std::string assetName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// An item named "Bread" is stored under "Buy_Bread-Paid". The key holds no point name, so points
// selling an item of the same name share the flag.
std::string InteractivePoint::paidKey(const BuyItem& item) { return "Buy_" + item.Name + "-Paid"; }

// Unnamed items would all share one key, so they never count as paid.
bool InteractivePoint::PaidFor(const BuyItem& item) { return !item.Name.empty() && UserData::GetBool(paidKey(item), false); }

std::string InteractivePoint::label(int index) const {
    std::string s = (Where.empty() ? gameObject().name() : Where) + ": job " + std::to_string(index);
    // The index may lie outside the list: Validate passes -1 for an empty list, and DoYourJob
    // labels a job that does not exist. Such an index is printed without a name.
    if (index >= 0 && index < static_cast<int>(Jobs.size()) && !Jobs[static_cast<std::size_t>(index)].Name.empty())
        s += " '" + Jobs[static_cast<std::size_t>(index)].Name + "'";
    return s;
}

std::vector<std::string> InteractivePoint::Validate() const {
    std::vector<std::string> errors;
    if (Jobs.empty()) errors.push_back(label(-1) + ": the point has no job");
    for (int i = 0; i < static_cast<int>(Jobs.size()); ++i) {
        const Job& j = Jobs[static_cast<std::size_t>(i)];
        const int kind = static_cast<int>(j.Type);
        if (kind < 0 || kind > static_cast<int>(JobType::Question)) {
            errors.push_back(label(i) + ": unknown job kind " + std::to_string(kind));
            // The checks below depend on a known kind, so one message is enough for this job.
            continue;
        }
        if (j.Type == JobType::Conversation && !j.Conversation) errors.push_back(label(i) + ": a Conversation job without a conversation");
        if (j.Type == JobType::ShowAdditive && !eng::Engine::current().hasScene(j.AdditiveScene))
            errors.push_back(label(i) + ": the additive scene '" + j.AdditiveScene + "' is not in the scene catalogue");
        if (j.Type == JobType::Buy && j.Item.CoinPrice < 0) errors.push_back(label(i) + ": a negative price");
        if (j.Type == JobType::Question && !j.Question) errors.push_back(label(i) + ": a Question job without a question");
    }
    return errors;
}

void InteractivePoint::awake() {
    // Problems are only logged here. The point stays usable, and DoYourJob deals with a job that
    // cannot run when its turn comes.
    for (const std::string& e : Validate()) eng::Log::error("InteractivePoint " + e);
}

eng::Vec3 InteractivePoint::GetPos() const { return transform().position(); }

eng::Vec3 InteractivePoint::GetNearPos(eng::Vec3 pos) const {
    const float p = GetPos().x;
    const float d = std::fabs(NearPos.x);
    // Someone farther away than d is brought to the near edge on their own side, and someone
    // already within d stays put. With the point at x 10 and d 1, a start at 15 gives 11, 3 gives
    // 9 and 10.4 stays 10.4.
    const float x = pos.x > p ? std::min(pos.x, p + d) : std::max(pos.x, p - d);
    return {x, pos.y, pos.z};
}

// Visual is not cleared when the marker goes back to the pool, and the marker may since serve
// another point. The link back through MyPoint and the active flag together prove it is still
// ours.
bool InteractivePoint::HasMarker() const { return Visual && Visual->MyPoint.get() == this && Visual->IsActive; }

void InteractivePoint::SetMarkerOpen(bool open) {
    if (HasMarker()) Visual->SetOpen(open);
}

void InteractivePoint::OnClick() {
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->SetCurrentZone(*this, IsTrigger);
}

void InteractivePoint::onTouchUp() {
    // The person the marker stands over takes the tap as the marker does.
    if (!IsTrigger && HasMarker()) Visual->OnClick();
}

void InteractivePoint::onEnable() {
    // Walk-in points are started by their collider, so they take no marker from the pool.
    if (!IsTrigger && Story_IPManager::Instance) Story_IPManager::Instance->OnEnableIP(*this);
}

void InteractivePoint::onDisable() {
    if (!IsTrigger && Story_IPManager::Instance) Story_IPManager::Instance->OnDisableIP(*this);
}

void InteractivePoint::onTriggerEnter(eng::Collider2D& other) {
    if (!IsTrigger || other.gameObject().tag() != "Player") return;
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->SetCurrentZone(*this, true);
}

void InteractivePoint::announce(const Job& job) const {
    if (job.EndTrigger.empty()) return;
    if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) m->AddEvent(job.EndTrigger, false);
    else eng::Log::warning("InteractivePoint " + (Where.empty() ? gameObject().name() : Where) + ": no event manager hears '" + job.EndTrigger + "'");
}

void InteractivePoint::invokeAll(const Job& job) {
    for (const auto& f : job.SuccesfullEndEvent) {
        if (f) f();
    }
}

void InteractivePoint::faceNpc(const eng::Ref<eng::GameObject>& npc, bool towardsPlayer) {
    eng::GameObject* g = npc.get();
    if (g == nullptr) return;
    eng::Vec3 s = g->transform().localScale();
    if (!towardsPlayer) {
        // Puts back the exact scale saved before the turn, sign included. Zero means nothing was
        // saved, so a call without an earlier turn changes nothing.
        if (m_npcScaleX != 0.0f) g->transform().setLocalScale({m_npcScaleX, s.y, s.z});
        m_npcScaleX = 0.0f;
        return;
    }
    const Story_GamePlay* play = Story_GamePlay::Instance.get();
    if (play == nullptr || !play->MyCharacter) return;
    // Saved on the first turn only; a second turn before the reset would otherwise store the
    // turned scale as the original.
    if (m_npcScaleX == 0.0f) m_npcScaleX = s.x;
    // Figures are drawn facing right: a positive x scale looks right.
    const bool playerRight = play->MyCharacter->X() > g->transform().position().x;
    // The absolute value keeps the figure's size whatever way it faced: a scale of 0.8 with the
    // player on the left becomes -0.8.
    g->transform().setLocalScale({std::fabs(s.x) * (playerRight ? 1.0f : -1.0f), s.y, s.z});
}

void InteractivePoint::playConversation(const ConversationPtr& data, std::function<void(bool)> done) {
    Conversation::ConversationSystem* cs = Conversation::ConversationSystem::Instance.get();
    if (cs == nullptr || !data) {
        eng::Log::error("InteractivePoint " + label(counter) + ": " + (data ? "there is no conversation player" : "there is no conversation") +
                        "; the job ends as if it had been played");
        // False means nothing was played. The caller's callback still runs, so the list moves on
        // instead of waiting for a conversation that will not end.
        done(false);
        return;
    }
    cs->PlayConversation(data, std::move(done));
}

int InteractivePoint::resumeAt() const {
    // Conversations heard before a purchase that was declined are not played
    // again: a visit after "later" goes straight back to the offer.
    const GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    if (m == nullptr) return 0;
    std::size_t i = 0;
    // Counts the leading conversations whose end event already exists. An empty EndTrigger stops
    // the count, since nothing can show that such a conversation was heard.
    while (i < Jobs.size() && Jobs[i].Type == JobType::Conversation && !Jobs[i].EndTrigger.empty() &&
           m->IsExistEvent(Jobs[i].EndTrigger))
        ++i;
    // For two conversations followed by a purchase, both heard gives 2, the offer itself. If only
    // the first was heard, the loop stops at 1, which is no purchase, and the visit starts at 0
    // again.
    return i < Jobs.size() && i > 0 && Jobs[i].Type == JobType::Buy ? static_cast<int>(i) : 0;
}

void InteractivePoint::DoYourJob(int index) {
    // Zero stands for a fresh visit. DoneJob passes on at least 1, so a running list is not
    // redirected.
    if (index == 0) index = resumeAt();
    if (index < 0 || index >= static_cast<int>(Jobs.size())) {
        eng::Log::error("InteractivePoint " + label(index) + ": there is no such job; the point finishes");
        counter = static_cast<int>(Jobs.size());
        if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->ActiveZoneJobIsDone(*this, index);
        OnEnd();
        return;
    }
    counter = index;
    const Job& job = Jobs[static_cast<std::size_t>(index)];
    switch (job.Type) {
    case JobType::Conversation: {
        // Tested before the person is turned, so a refusal leaves the figure as it was.
        if (const auto* cs = Conversation::ConversationSystem::Instance.get(); cs != nullptr && cs->IsBusy()) {
            RefuseJob(index, "another conversation is playing");
            return;
        }
        faceNpc(job.Npc, true);
        // The callback keeps the index and looks the job up again, because a reference into Jobs
        // would dangle if the vector were reallocated before the conversation ends.
        playConversation(job.Conversation, eng::bindFn(this, [this, index](bool played) {
            const Job& j = Jobs[static_cast<std::size_t>(index)];
            if (played) {
                announce(j);
                invokeAll(j);
                faceNpc(j.Npc, false);
            }
            DoneJob(index, true);
        }));
        return;
    }
    case JobType::GoMarketGamePlay: {
        MessageBox* box = MessageBox::Instance.get();
        if (box == nullptr) {
            eng::Log::error("InteractivePoint " + label(index) + ": there is no message box to ask about the shop; the job ends");
            DoneJob(index, true);
            return;
        }
        box->AskMeessage(Story_GamePlay::kAskGoShop, "", eng::bindFn(this, [this, index](bool yes) {
            const Job& j = Jobs[static_cast<std::size_t>(index)];
            // Only a yes opens the market game, announces the end event and runs the callbacks.
            // Either answer ends the job and lets the list go on.
            if (yes) {
                if (MainManager::Instance) MainManager::Instance->PlayMarketGame();
                announce(j);
                invokeAll(j);
            }
            DoneJob(index, true);
        }));
        return;
    }
    case JobType::Buy: {
        Story_GamePlay* g = Story_GamePlay::Instance.get();
        // Each outcome of the purchase comes through here: bought now, paid for earlier, declined,
        // or no purchase page. The follow-up is therefore written once.
        auto onResult = eng::bindFn(this, [this, index](bool paid) {
            const Job& j = Jobs[static_cast<std::size_t>(index)];
            // The flag passed in is ignored: once the item is paid for, a thank-you that could not
            // be played must not hold back the end event.
            auto succeed = eng::bindFn(this, [this, index](bool) {
                const Job& jj = Jobs[static_cast<std::size_t>(index)];
                announce(jj);
                invokeAll(jj);
                DoneJob(index, true);
            });
            if (paid) {
                if (j.Item.SuccessConversation) playConversation(j.Item.SuccessConversation, succeed);
                else succeed(true);
                return;
            }
            // A declined purchase announces nothing and runs no success callbacks. The false given
            // to DoneJob holds back the checkpoint if this is the last job; otherwise the next job
            // still starts.
            if (j.Item.FailConversation) {
                faceNpc(j.Item.Npc, true);
                playConversation(j.Item.FailConversation, eng::bindFn(this, [this, index](bool) {
                    DoneJob(index, false);
                    faceNpc(Jobs[static_cast<std::size_t>(index)].Item.Npc, false);
                }));
            } else {
                DoneJob(index, false);
            }
        });
        // Asked before the shop opens, so a repeated visit goes straight to the success path
        // without a second charge.
        if (PaidFor(job.Item)) {
            eng::Log::info("InteractivePoint " + label(index) + ": '" + job.Item.Name + "' is paid for already; it is not charged again");
            onResult(true);
            return;
        }
        // The flag is stored with the payment: the thank-you that follows may
        // be cut short by the game stopping, and a stop between the two would
        // charge again (or keep the coins without the item).
        UserData::Unit paidFlag;
        // Without a name there is no key of its own to store, which matches PaidFor: an unnamed
        // item can be bought again.
        if (!job.Item.Name.empty()) paidFlag.SetBool(paidKey(job.Item), true);
        auto charged = [this, index, onResult](bool paid) {
            const Job& j = Jobs[static_cast<std::size_t>(index)];
            if (paid) eng::Log::info("story: paid for '" + j.Item.Name + "' (" + std::to_string(j.Item.CoinPrice) + " coins)");
            onResult(paid);
        };
        // The unit holding the flag is moved into the shop call and must not be used afterwards.
        // When no page opens, the purchase counts as declined.
        if (g == nullptr || !g->ShowShop(job.Item, eng::bindFn(this, charged), std::move(paidFlag))) {
            eng::Log::error("InteractivePoint " + label(index) + ": there is no purchase page; the purchase is cancelled");
            onResult(false);
        }
        return;
    }
    case JobType::Custom:
        invokeAll(job);
        DoneJob(index, true);
        return;
    case JobType::Question: {
        MultiQuestion::MultiQuestionSystem* questions = MultiQuestion::MultiQuestionSystem::Instance.get();
        if (questions == nullptr || !job.Question) {
            eng::Log::error("InteractivePoint " + label(index) + ": " + (questions ? "the job has no question" : std::string("there is no question screen")) +
                            "; the job ends");
            DoneJob(index, true);
            return;
        }
        // An open screen is a passing state, so the job is refused and can be tried again. A
        // missing screen or question, handled above, ends the job instead.
        if (questions->IsOpen()) {
            RefuseJob(index, "another question is open");
            return;
        }
        faceNpc(job.Npc, true);
        questions->PlayMultiQuestion(job.Question, GetPos(), eng::bindFn(this, [this, index](bool) {
            const Job& j = Jobs[static_cast<std::size_t>(index)];
            faceNpc(j.Npc, false);
            // Closed with "..." before any topic was heard: nothing was learnt,
            // so the point stays for another visit and the story does not move on.
            if (j.Question && !j.Question->Questions.empty() && !j.Question->AnyUsed()) {
                // DoneJob adds one and compares with the size, so this value skips all later jobs.
                // With four jobs and the question at 1, counter goes to 3, then 4, and the visit
                // closes.
                counter = static_cast<int>(Jobs.size()) - 1; // the visit ends here
                DoneJob(index, false);
                return;
            }
            announce(j);
            invokeAll(j);
            DoneJob(index, true);
        }));
        return;
    }
    case JobType::ShowAdditive: {
        Story_GamePlay* g = Story_GamePlay::Instance.get();
        if (g == nullptr || !eng::Engine::current().hasScene(job.AdditiveScene)) {
            eng::Log::error("InteractivePoint " + label(index) + ": " +
                            (g ? "the additive scene '" + job.AdditiveScene + "' is not in the scene catalogue" : std::string("there is no street gameplay")) +
                            "; the job ends");
            DoneJob(index, true);
            return;
        }
        // The job ends through the callback once the scene is accepted. A false result means it
        // was not, so the point is refused and stays.
        if (!g->PlayAdditive(job.AdditiveScene, job.BlackLoadingStartCustomText, job.BlackLoadingEndCustomText,
                             eng::bindFn(this, [this, index] { DoneJob(index, true); })))
            RefuseJob(index, "another scene is on top");
        return;
    }
    }
    // Each case above returns, so only a kind outside the enum gets here.
    eng::Log::error("InteractivePoint " + label(index) + ": unknown job kind " + std::to_string(static_cast<int>(job.Type)) + "; the job ends");
    DoneJob(index, true);
}

void InteractivePoint::RefuseJob(int index, const std::string& why) {
    // Not done: nothing is announced, no checkpoint is reached, and the point
    // stays to be tapped again.
    eng::Log::warning("InteractivePoint " + label(index) + ": refused (" + why + "); the point stays");
    // The next visit begins at the front of the list again. OnEnd is not raised, so its listeners
    // do not take the refusal for a finished point.
    counter = 0;
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->ActiveZoneJobIsDone(*this, index);
}

void InteractivePoint::DoneJob(int index, bool missionComplete) {
    // Advances from counter, not from index, which lets the question job end the list early by
    // setting counter first.
    counter = counter + 1;
    if (counter < static_cast<int>(Jobs.size())) {
        // Starts the next job from inside this call, so jobs that finish at once nest their calls.
        // The result of the job just ended is dropped here.
        DoYourJob(counter);
        return;
    }
    // Read only when the list is over, and from the job that ended it: ReachCheckPoint on an
    // earlier job has no effect if later ones follow. The checkpoint comes before the notices
    // below, so their receivers run after it.
    if (missionComplete && index >= 0 && index < static_cast<int>(Jobs.size()) && Jobs[static_cast<std::size_t>(index)].ReachCheckPoint) {
        if (StoryData* s = StoryData::Instance.get()) s->ReachCheckPoint(false);
    }
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->ActiveZoneJobIsDone(*this, index);
    OnEnd();
}

// An item "Bread" gets the event "Buy_Bread". Other kinds, and conversations without data or a
// resource path, keep the EndTrigger they have. Call this before the two methods below, which copy
// the first job's name.
void InteractivePoint::addNameToEvent() {
    for (Job& j : Jobs) {
        if (j.Type == JobType::Buy) j.EndTrigger = "Buy_" + j.Item.Name;
        else if (j.Type == JobType::Conversation && j.Conversation && !j.ConversationName.empty()) j.EndTrigger = assetName(j.ConversationName) + "_End";
    }
}

void InteractivePoint::addActiveEvent() {
    auto* t = gameObject().getComponent<GameEvents::EventTrigger>();
    if (t == nullptr) t = &gameObject().addComponent<GameEvents::EventTrigger>();
    GameEvents::EventTrigger::EventClass e;
    if (!Jobs.empty()) e.Name = Jobs.front().EndTrigger;
    e.EvenInUpdate = true;
    e.Type = GameEvents::EventTypes::ActivateObjects;
    e.Objects = {eng::Ref<eng::GameObject>(gameObject())};
    e.GoActive = false;
    // Replaces the whole list, so calling this again does not pile up events, but events added to
    // the trigger earlier are lost.
    t->Events = {e};
}

void InteractivePoint::addActiveEventBetween() {
    auto* t = gameObject().getComponent<GameEvents::EventTriggerBetween>();
    if (t == nullptr) t = &gameObject().addComponent<GameEvents::EventTriggerBetween>();
    GameEvents::EventTriggerBetween::EventClass e;
    // Only the closing name is filled in; the rest of the range keeps the defaults of EventClass
    // until the caller sets it.
    if (!Jobs.empty()) e.EndName = Jobs.front().EndTrigger;
    e.Objects = {eng::Ref<eng::GameObject>(gameObject())};
    e.GoActive = true;
    t->Event = e;
}

} // namespace game
