/*
 * Keeps bot factories by scene name and report sections by key in two static maps that
 * registration fills and lookups read.
 */
#include "engine/testing/BotRegistry.h"

#include <map>

namespace eng {
namespace {

// Filled once at start-up by the subsystems, read by the run.
std::map<std::string, BotRegistry::Factory>& factories() {
    // Built on the first call, so a registration during static initialisation still meets a
    // constructed map.
    static std::map<std::string, BotRegistry::Factory> m;
    return m;
}
std::map<std::string, BotRegistry::ReportSection>& sections() {
    static std::map<std::string, BotRegistry::ReportSection> m;
    return m;
}

} // namespace

// A second factory for the same scene replaces the first, and a pointer from find() then refers to
// the new one.
void BotRegistry::add(const std::string& scene, Factory factory) { factories()[scene] = std::move(factory); }

const BotRegistry::Factory* BotRegistry::find(const std::string& scene) {
    const auto it = factories().find(scene);
    return it != factories().end() ? &it->second : nullptr;
}

void BotRegistry::addReportSection(const std::string& key, ReportSection section) { sections()[key] = std::move(section); }

void BotRegistry::fillReport(nlohmann::json& report, const std::string& finalScene) {
    for (const auto& [key, section] : sections()) {
        nlohmann::json j = section(finalScene);
        if (!j.is_null()) report[key] = std::move(j);
    }
}

} // namespace eng
