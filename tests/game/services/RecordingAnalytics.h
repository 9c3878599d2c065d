/*
 * Captures analytics events in memory so a test can inspect them. ScopedRecorder installs a
 * RecordingAnalytics as the global client, calls made during its life are appended to ads and
 * resources in order, and its destructor resets the registry. Scopes are not meant to nest, since
 * the inner one's end resets the client for the outer one too.
 */
#pragma once
// An analytics client that remembers every call, installed for one test.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AnalyticsClient.h"

namespace services_test {

struct AdCall {
    eng::AnalyticsAdAction action;
    eng::AnalyticsAdType type;
    std::string network;
    std::string placement;
};
struct ResourceCall {
    eng::AnalyticsResourceFlow flow;
    std::string currency;
    float amount;
    std::string itemType;
    std::string itemId;
};

class RecordingAnalytics final : public eng::IAnalyticsClient {
public:
    void initialize() override { m_init = true; }
    [[nodiscard]] bool isInitialized() const override { return m_init; }
    void adEvent(eng::AnalyticsAdAction a, eng::AnalyticsAdType t, const std::string& n, const std::string& p) override {
        ads.push_back({a, t, n, p});
    }
    void resourceEvent(eng::AnalyticsResourceFlow f, const std::string& c, float amount, const std::string& it,
                       const std::string& id) override {
        resources.push_back({f, c, amount, it, id});
    }
    // Every key reads as empty, so code under test sees no remote config.
    std::string remoteConfigValue(const std::string&) override { return {}; }

    std::vector<AdCall> ads;
    std::vector<ResourceCall> resources;

private:
    bool m_init = false;
};

// Installs a recorder for the scope and puts the stand-in back after.
class ScopedRecorder final {
public:
    // The recorder is shared with the registry, so its lists stay readable through this object
    // even if the client is replaced meanwhile.
    ScopedRecorder() : m_rec(std::make_shared<RecordingAnalytics>()) { eng::Analytics::setClient(m_rec); }
    ~ScopedRecorder() { eng::Analytics::reset(); }
    // A copy would reset the global client when it ended, while the first was still in use.
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;
    RecordingAnalytics* operator->() const { return m_rec.get(); }
    RecordingAnalytics& get() const { return *m_rec; }

private:
    std::shared_ptr<RecordingAnalytics> m_rec;
};

} // namespace services_test
