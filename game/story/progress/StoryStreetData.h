#pragma once
// What an episode places in the street, as data: the cast standing about, the
// interactive points and their jobs, the scene objects events switch, the
// first episode's start and end messages and the custom
// scenes played on top of the street. The street's builder draws the street
// and places this; it authors nothing of the story itself.
//
// Loading checks the whole file and reports every problem located
// ("story/E01/Street.json: Points[2].Jobs[0].Kind: ..."); what loaded is kept,
// so a street with a broken point still opens with the others.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/ShopDayTwist.h"

namespace eng {
class JsonReader;
}

namespace game {

class StoryStreetData final {
public:
    // On while `From` holds (from the start when empty) and `Until` does not
    // (for ever when empty).
    struct Show final {
        std::string From;
        std::string Until;
        [[nodiscard]] bool always() const { return From.empty() && Until.empty(); }
    };

    struct CastMember final {
        std::string Name;
        std::string Avatar; // resource path of the face (dialogue/avatars/...)
        float X = 0.0f;
        float Height = 2.5f;
        bool FacingLeft = false;
        Show When;
        // Where the person walks once an event holds, in order (Story_NPC_Move).
        struct Move final {
            float X = 0.0f;
            std::string After; // empty: the first place, from the start
        };
        std::vector<Move> Moves;
        std::string Where; // "Cast[2]"
    };

    struct Switch final {
        std::string Object; // a named object the street's builder made
        Show When;
        std::string Where;
    };

    enum class JobKind { Conversation, Buy, Market, Question, Additive, EndEpisode };

    struct BuyItem final {
        std::string Name;
        std::string Icon; // sprite path
        std::string Title; // logical Persian; "$" breaks the line
        int Price = 0;
        std::string Npc; // a cast member's name
        std::string Start, Success, Fail; // conversation resource paths (each may be empty)
    };

    struct Job final {
        JobKind Kind = JobKind::Conversation;
        std::string Name;
        std::string EndEvent; // filled by the naming rule when not authored
        bool ReachCheckPoint = false;
        std::string Conversation; // resource path
        std::string Npc;          // a cast member who turns to the player
        BuyItem Item;
        std::string Question;     // resource path
        std::string Scene;        // additive scene name
        std::string StartText, EndText; // loading page texts (logical Persian)
        // A Market job's day, when it is unlike the others: waiting times scaled
        // by Patience (0.3 .. 2), ExtraGoods (0 .. 3) more goods a customer.
        std::optional<ShopDayTwist> Day;
        std::string Where;        // "Points[3].Jobs[1]"
    };

    struct Point final {
        std::string Name;
        float X = 0.0f;
        std::string At; // a cast member the point stands on (instead of X)
        float MarkerLift = -1.0f;
        float NearX = 1.4f;
        bool WalkIn = false;
        Show When; // Until defaults to the first job's end event
        std::vector<Job> Jobs;
        std::string Where;
    };

    struct Message final {
        std::string StartEvent;
        std::string EndEvent;
        int Reward = 0;
    };

    struct CustomJob final {
        std::string StartEvent;
        std::string EndEvent;
        bool ReachCheckPoint = false;
        std::vector<std::string> Conversations; // resource paths, played in order
        std::string Where;
    };

    struct CustomScene final {
        std::string Scene;
        std::string Title; // logical Persian, shown over the scene
        std::string Colour = "#3B2A1E"; // the page under the title, "#RRGGBB"
        // The place whose background sound plays while it is told: "Street", "KhoneDaei" or "AmlakMerila"
        // (Story_AmbientSfx::OtherType, by name).
        int Ambience = 0;
        // A stage set (its resource path, "story/E01/MemoryStage") drawn live under the
        // conversations instead of the page; empty: the page and its title.
        std::string Stage;
        std::vector<CustomJob> Jobs;
        std::string Where;
    };

    std::string Episode;
    std::vector<CastMember> Cast;
    std::vector<Switch> Switches;
    std::vector<Point> Points;
    std::optional<Message> StartMessage;
    std::optional<Message> EndMessage;
    std::vector<CustomScene> CustomScenes;
    // Words on the street's sign boards this episode, by board ("Tailor");
    // a board not named keeps the street's own words. Logical Persian.
    std::map<std::string, std::string> Signs;
    // The resource path it was loaded from ("story/E01/Street").
    std::string ResourcePath;

    [[nodiscard]] const CastMember* castMember(const std::string& name) const;
    [[nodiscard]] const CustomScene* customScene(const std::string& scene) const;
    // The point's x in the street (its cast member's when it stands on one).
    [[nodiscard]] float pointX(const Point& p) const;

    [[nodiscard]] static StoryStreetData Parse(const eng::JsonReader& r);
    // Loads content/<resourcePath>.json; problems are logged and appended to
    // `errors`. Null only when the file is missing or is not JSON at all.
    [[nodiscard]] static std::shared_ptr<const StoryStreetData> Load(const std::string& resourcePath,
                                                                     std::vector<std::string>* errors = nullptr);
    // The resource path of the episode on show ("story/E01/Street").
    static constexpr const char* kFirstEpisode = "story/E01/Street"; // where no episode names its street
};

[[nodiscard]] const char* ToString(StoryStreetData::JobKind k);

} // namespace game
