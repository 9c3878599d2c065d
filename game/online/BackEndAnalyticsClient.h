#pragma once
// The analytics client the game runs with: events go to the client it wraps
// (the events file), and the remote configuration comes from the back-end
// (GET /remote-config, asked when the client is initialized); a key the
// back-end does not know is asked of the wrapped client.
#include <map>
#include <memory>
#include <string>

#include "engine/services/AnalyticsClient.h"

namespace game {

class BackEndAnalyticsClient final : public eng::IAnalyticsClient {
public:
    // `inner` may be null (events are then dropped); `baseUrl` is the back-end.
    BackEndAnalyticsClient(std::shared_ptr<eng::IAnalyticsClient> inner, std::string baseUrl);

    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    void adEvent(eng::AnalyticsAdAction action, eng::AnalyticsAdType type, const std::string& network,
                 const std::string& placement) override;
    void resourceEvent(eng::AnalyticsResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override;
    [[nodiscard]] std::string remoteConfigValue(const std::string& key) override;

private:
    std::shared_ptr<eng::IAnalyticsClient> m_inner;
    std::string m_baseUrl;
    bool m_initialized = false;
    // Shared with the request in flight, which writes only while the client lives.
    std::shared_ptr<std::map<std::string, std::string>> m_values = std::make_shared<std::map<std::string, std::string>>();
};

} // namespace game
