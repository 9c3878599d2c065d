#pragma once
// The game-analytics client: a platform component the game reports ad and
// resource events to and reads remote-configuration values from. The
// executable installs a real one; until then a stand-in drops every event and
// answers every remote value with the empty text.
#include <memory>
#include <string>

namespace eng {

enum class AnalyticsAdAction { Request, FailedShow, RewardReceived, Undefined };
enum class AnalyticsAdType { RewardedVideo, Interstitial };
// Source: the player gained the resource; Sink: the player spent it.
enum class AnalyticsResourceFlow { Source, Sink };

[[nodiscard]] const char* toString(AnalyticsAdAction action);
[[nodiscard]] const char* toString(AnalyticsAdType type);
[[nodiscard]] const char* toString(AnalyticsResourceFlow flow);

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    // Starts the client (the online session calls it once per run); remote
    // values become current from here on.
    virtual void initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;

    virtual void adEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& network,
                         const std::string& placement) = 0;
    virtual void resourceEvent(AnalyticsResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    // The empty text when the key is unknown (or the configuration could not be read).
    [[nodiscard]] virtual std::string remoteConfigValue(const std::string& key) = 0;
};

// The registry: one client for the run.
class Analytics final {
public:
    static void setClient(std::shared_ptr<IAnalyticsClient> client);
    [[nodiscard]] static IAnalyticsClient& client();
    // Back to the stand-in (tests).
    static void reset();
};

} // namespace eng
