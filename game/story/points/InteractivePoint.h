#pragma once
// A place in the street where the story happens. Its jobs run one after the
// other once the player touches its marker (or walks into it, for a walk-in
// point): a conversation, the offer to go to the shop, a purchase, an authored
// callback or an additive scene. Each job that succeeds announces its end
// event; the last one may reach the next checkpoint.
//
// A job that cannot run (no conversation, no player, an additive scene that
// is not registered) logs where and why and ends as if it had run, so the
// street is never left frozen on a point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "game/story/points/InteractivePointBase.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
} // namespace eng
namespace game::Conversation {
struct ConversationData;
}
namespace game::MultiQuestion {
struct MultiQuestionData;
}

namespace game {

class Story_IPVisual;

class InteractivePoint final : public InteractivePointBase {
public:
    // Question: a multiple-choice question (its topics are conversations); the job ends when it closes.
    enum class JobType : int { Conversation = 0, GoMarketGamePlay = 1, Buy = 2, Custom = 3, ShowAdditive = 4, Question = 5 };
    using ConversationPtr = std::shared_ptr<const Conversation::ConversationData>;

    struct BuyItem {
        std::string Name;
        std::string Icon;      // sprite path
        std::string FarsiName; // shown as given (shaped); "$" breaks the line
        int CoinPrice = 0;
        ConversationPtr StartConversation;
        ConversationPtr SuccessConversation;
        ConversationPtr FailConversation;
        eng::Ref<eng::GameObject> Npc; // the seller
    };

    struct Job {
        std::string Name;
        JobType Type = JobType::Conversation;
        std::string EndTrigger;
        bool ReachCheckPoint = false;
        ConversationPtr Conversation;
        // The resource path the conversation came from; its last part names the end event.
        std::string ConversationName;
        eng::Ref<eng::GameObject> Npc; // turns to the player while the conversation plays
        BuyItem Item;
        std::vector<std::function<void()>> SuccesfullEndEvent;
        std::string AdditiveScene;
        std::string BlackLoadingStartCustomText;
        std::string BlackLoadingEndCustomText;
        std::shared_ptr<const MultiQuestion::MultiQuestionData> Question;
    };

    eng::Ref<eng::BoxCollider2D> ZoneCollider;
    eng::Vec3 NearPos{1, 0, 0};
    std::vector<Job> Jobs;
    eng::Event<> OnEnd;
    eng::Ref<Story_IPVisual> Visual;
    int counter = 0;
    // How high over the point its marker floats (world units); the marker's own height when negative.
    float MarkerLift = -1.0f;
    // Where the points were authored, for located errors ("Story_City: Baker").
    std::string Where;

    void DoYourJob(int index) override;
    void DoneJob(int index, bool missionComplete);
    // The job at `index` could not start (the street is busy): the list stops
    // there and the point stays, as if it had not been touched.
    void RefuseJob(int index, const std::string& why);
    [[nodiscard]] eng::Vec3 GetPos() const;
    [[nodiscard]] eng::Vec3 GetNearPos(eng::Vec3 pos) const override;
    [[nodiscard]] bool HasMarker() const override;
    void onTouchUp() override;
    void SetMarkerOpen(bool open) override;
    void OnClick();

    // Authoring: end-event names by the naming rule; the point hides itself
    // once its first job's end event holds (or shows between two events).
    void addNameToEvent();
    void addActiveEvent();
    void addActiveEventBetween();

    // Problems of the authored job list, each naming the point and the job.
    [[nodiscard]] std::vector<std::string> Validate() const;
    // A purchase paid for and not yet seen through (the game stopped during
    // its thank-you, say) is not charged again: the store remembers it.
    [[nodiscard]] static bool PaidFor(const BuyItem& item);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("ZoneCollider", ZoneCollider); }

private:
    // The first job a visit plays: past the conversations already heard when a purchase follows them.
    [[nodiscard]] int resumeAt() const;
    void announce(const Job& job) const;
    static void invokeAll(const Job& job);
    void faceNpc(const eng::Ref<eng::GameObject>& npc, bool towardsPlayer);
    void playConversation(const ConversationPtr& data, std::function<void(bool)> done);
    [[nodiscard]] std::string label(int index) const;
    [[nodiscard]] static std::string paidKey(const BuyItem& item);
    float m_npcScaleX = 0.0f; // how the person of the running job looked before turning (0: not turned)
};

[[nodiscard]] const char* ToString(InteractivePoint::JobType t);

} // namespace game
