/*
 * Forwards analytics events to the wrapped client and answers remote configuration from a map
 * fetched from the back-end. initialize starts the wrapped client and sends the GET request; a
 * readable answer replaces the whole map. Until then remoteConfigValue finds nothing in the map
 * and falls through to the wrapped client.
 */
#include "game/online/BackEndAnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "game/online/OnlineAnswers.h"

namespace game {

BackEndAnalyticsClient::BackEndAnalyticsClient(std::shared_ptr<eng::IAnalyticsClient> inner, std::string baseUrl)
    : m_inner(std::move(inner)), m_baseUrl(std::move(baseUrl)) {}

void BackEndAnalyticsClient::initialize() {
    m_initialized = true;
    if (m_inner) m_inner->initialize();
    // The callback holds only a weak pointer to the map and does not capture this. If the client
    // is gone when the answer comes, lock gives null and the answer is dropped.
    std::weak_ptr<std::map<std::string, std::string>> values = m_values;
    eng::Http::client().get(m_baseUrl + "/remote-config", [values](const eng::HttpResult& r) {
        auto target = values.lock();
        if (!target) return;
        if (!r.ok) {
            eng::Log::info("remote configuration: " + r.error);
            return;
        }
        auto read = OnlineAnswers::RemoteValues(r.body);
        if (!read.value) {
            eng::Log::warning("remote configuration: " + read.error + "; the earlier values stay");
            return;
        }
        *target = std::move(*read.value);
    });
}

void BackEndAnalyticsClient::adEvent(eng::AnalyticsAdAction action, eng::AnalyticsAdType type, const std::string& network,
                                     const std::string& placement) {
    if (m_inner) m_inner->adEvent(action, type, network, placement);
}

void BackEndAnalyticsClient::resourceEvent(eng::AnalyticsResourceFlow flow, const std::string& currency, float amount,
                                           const std::string& itemType, const std::string& itemId) {
    if (m_inner) m_inner->resourceEvent(flow, currency, amount, itemType, itemId);
}

std::string BackEndAnalyticsClient::remoteConfigValue(const std::string& key) {
    // A key present with an empty value still counts as known, so the wrapped client is not asked
    // for it.
    if (auto it = m_values->find(key); it != m_values->end()) return it->second;
    return m_inner ? m_inner->remoteConfigValue(key) : std::string();
}

} // namespace game
