/*
 * Gives the analytics enums fixed names and holds the one client for the run. An empty slot is
 * filled on the first client() call with one that drops events, so callers need no null check.
 * Replacing or resetting the client releases the slot's share of the old one, so a kept reference
 * may outlive its object.
 */
#include "engine/services/AnalyticsClient.h"

#include "engine/core/Log.h"

namespace eng {

const char* toString(AnalyticsAdAction action) {
    switch (action) {
    case AnalyticsAdAction::Request: return "Request";
    case AnalyticsAdAction::FailedShow: return "FailedShow";
    case AnalyticsAdAction::RewardReceived: return "RewardReceived";
    case AnalyticsAdAction::Undefined: return "Undefined";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn when a new enumerator has no name.
    return "Undefined";
}

const char* toString(AnalyticsAdType type) {
    switch (type) {
    case AnalyticsAdType::RewardedVideo: return "RewardedVideo";
    case AnalyticsAdType::Interstitial: return "Interstitial";
    }
    return "Undefined";
}

const char* toString(AnalyticsResourceFlow flow) {
    switch (flow) {
    case AnalyticsResourceFlow::Source: return "Source";
    case AnalyticsResourceFlow::Sink: return "Sink";
    }
    return "Undefined";
}

namespace {

// Says once that nothing is recorded, so a run without a client is not mistaken for a quiet one.
class DroppingAnalyticsClient final : public IAnalyticsClient {
public:
    void initialize() override {
        m_initialized = true;
        tell();
    }
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    void adEvent(AnalyticsAdAction, AnalyticsAdType, const std::string&, const std::string&) override { tell(); }
    void resourceEvent(AnalyticsResourceFlow, const std::string&, float, const std::string&, const std::string&) override {
        tell();
    }
    std::string remoteConfigValue(const std::string&) override { return {}; }

private:
    // Initialization and both event calls share this flag, so whichever comes first logs. It
    // belongs to the object: a fresh fallback after reset() logs once more.
    void tell() {
        if (m_told) return;
        m_told = true;
        Log::info("analytics: no client installed; events are dropped");
    }
    bool m_initialized = false;
    bool m_told = false;
};

std::shared_ptr<IAnalyticsClient>& slot() {
    static std::shared_ptr<IAnalyticsClient> s;
    return s;
}

} // namespace

void Analytics::setClient(std::shared_ptr<IAnalyticsClient> client) { slot() = std::move(client); }

IAnalyticsClient& Analytics::client() {
    if (!slot()) slot() = std::make_shared<DroppingAnalyticsClient>();
    return *slot();
}

void Analytics::reset() { slot().reset(); }

} // namespace eng
