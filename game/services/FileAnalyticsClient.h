#pragma once
// The analytics client of the desktop build: every event becomes one JSON
// object on its own line of <data dir>/analytics.jsonl, and remote values come
// from the object in <data dir>/remote_config.json (none when it is absent).
#include <filesystem>
#include <map>
#include <string>

#include "engine/services/AnalyticsClient.h"

namespace game {

class FileAnalyticsClient final : public eng::IAnalyticsClient {
public:
    explicit FileAnalyticsClient(std::filesystem::path dataDir);

    // Reads the remote configuration again.
    void initialize() override;
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    void adEvent(eng::AnalyticsAdAction action, eng::AnalyticsAdType type, const std::string& network,
                 const std::string& placement) override;
    void resourceEvent(eng::AnalyticsResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;
    // Read on first need when initialize() has not run yet.
    [[nodiscard]] std::string remoteConfigValue(const std::string& key) override;

    [[nodiscard]] const std::filesystem::path& eventsFile() const { return m_events; }
    [[nodiscard]] const std::filesystem::path& remoteConfigFile() const { return m_remote; }

private:
    void loadRemoteConfig();
    void append(const std::string& line);

    std::filesystem::path m_events;
    std::filesystem::path m_remote;
    std::map<std::string, std::string> m_values;
    bool m_loaded = false;
    bool m_initialized = false;
    bool m_writeFailed = false; // logged once until a write succeeds again
};

} // namespace game
