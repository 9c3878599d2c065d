#pragma once
// Bots by the scene they play, as scenes are registered by name: a subsystem
// registers the bot that plays its scene, and `--autoplay` lets whichever bot
// belongs to the running scene play, without the executable knowing any of them.
//
// A bot is a component the factory adds to a host object in the persistent
// scene, so it outlives reloads of the scene it plays; it acts only through
// eng::BotScreen and quits the application when its rounds are done. A bot
// whose part is over while the run goes on (a shop day played for the story)
// destroys its host; its scene gets a new bot the next time it is shown.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

// How a bot plays: how many rounds (a subsystem's unit of play, a shop day),
// and how well (a name the subsystem's bot understands; "perfect" by default).
struct BotSettings final {
    int rounds = 1;
    std::string skill = "perfect";
    // A chapter (1..) to replay instead of playing on; 0 for none.
    int replay = 0;
    // The scene that was active before the bot's own (empty when the run began
    // in it): a shop day opened from the street goes back there when it is over.
    std::string openedFrom;
};

class BotRegistry final {
public:
    using Factory = std::function<void(GameObject& host, const BotSettings& settings)>;
    // Adds what a run's report says about a subsystem (called after the run;
    // returns null to add nothing).
    using ReportSection = std::function<nlohmann::json(const std::string& finalScene)>;

    static void add(const std::string& scene, Factory factory);
    [[nodiscard]] static const Factory* find(const std::string& scene);
    static void addReportSection(const std::string& key, ReportSection section);
    // Every registered section that has something to say, under its key.
    static void fillReport(nlohmann::json& report, const std::string& finalScene);
};

} // namespace eng
