/*
 * Holds the events recorded for an episode, grouped by checkpoint, and turns them into JSON and
 * back. Load reads an asset through Parse, AddEvent changes the entries in memory, and Save writes
 * ToJson's text over the asset; AddEvent does not save, so its caller must. Names are compared by
 * GameEvents::SameEventKey, so two spellings with one key count as the same event.
 */
#include "game/story/progress/CheckPointData.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/story/events/EventName.h"

namespace game {

bool CheckPointData::IsOptional(const std::string& eventName) const {
    const std::string key = GameEvents::SameEventKey(eventName);
    for (const std::string& o : Optional)
        if (GameEvents::SameEventKey(o) == key) return true;
    return false;
}

bool CheckPointData::AddEvent(int checkPointIndex, const std::string& eventName) {
    if (!Recording || IsOptional(eventName)) return false;
    const std::string key = GameEvents::SameEventKey(eventName);
    // The search covers the entries of all checkpoints, not just this one: an event first recorded
    // at checkpoint 1 is not added again at checkpoint 4.
    for (const CPD& d : Datas) {
        for (const std::string& e : d.Events) {
            if (GameEvents::SameEventKey(e) == key) return false;
        }
    }
    for (CPD& d : Datas) {
        if (d.CheckPointIndex != checkPointIndex) continue;
        for (const std::string& e : d.Events) {
            if (e == eventName) return false;
        }
        d.Events.push_back(eventName);
        return true;
    }
    // The first event of a checkpoint creates its entry at the end, so the list need not be in
    // index order.
    Datas.push_back(CPD{Name + "_C_" + std::to_string(checkPointIndex), checkPointIndex, {eventName}});
    return true;
}

std::vector<std::string> CheckPointData::GetEvents(int checkPointIndex) const {
    std::vector<std::string> out;
    for (const CPD& d : Datas) {
        // The asked checkpoint's own events are left out: with entries 0, 1 and 2, asking for 2
        // gives the events of 0 and 1.
        if (d.CheckPointIndex < checkPointIndex) out.insert(out.end(), d.Events.begin(), d.Events.end());
    }
    return out;
}

std::vector<std::string> CheckPointData::GetAllEvents() const {
    std::vector<std::string> out;
    for (const CPD& d : Datas) out.insert(out.end(), d.Events.begin(), d.Events.end());
    return out;
}

CheckPointData CheckPointData::Parse(const eng::JsonReader& r) {
    CheckPointData a;
    a.Name = r.str("Name");
    a.Recording = r.optBool("Recording", false);
    a.Episode = r.optStr("Episode");
    // Shared by the optional list and the checkpoint entries, so a name repeated anywhere in the
    // asset is reported.
    std::set<std::string> seen;
    std::set<int> indices;
    // Read before the entries, because IsOptional below looks in a.Optional.
    const auto optional = r.optionalArray("Optional");
    for (std::size_t k = 0; k < optional.size(); ++k) {
        std::string name = optional[k].asStr();
        if (name.empty()) {
            optional[k].fail("an event name must not be empty");
        } else if (!seen.insert(GameEvents::SameEventKey(name)).second) {
            optional[k].fail("the event \"" + name + "\" is listed twice");
        } else {
            a.Optional.push_back(std::move(name));
        }
    }
    const auto entries = r.array("Datas");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const eng::JsonReader& e = entries[i];
        CPD d;
        d.CheckPointIndex = e.i32("CheckPointIndex", -1);
        d.Name = e.optStr("Name", a.Name + "_C_" + std::to_string(d.CheckPointIndex));
        if (d.CheckPointIndex < 0) e.failField("CheckPointIndex", "must be 0 or more");
        if (!indices.insert(d.CheckPointIndex).second)
            e.failField("CheckPointIndex", "checkpoint " + std::to_string(d.CheckPointIndex) + " has a second entry");
        const auto events = e.array("Events");
        for (std::size_t k = 0; k < events.size(); ++k) {
            std::string name = events[k].asStr();
            if (name.empty()) {
                events[k].fail("an event name must not be empty");
                continue;
            }
            if (a.IsOptional(name)) {
                events[k].fail("the event \"" + name + "\" is optional: it belongs to no checkpoint and is never recorded");
                continue;
            }
            if (!seen.insert(GameEvents::SameEventKey(name)).second) {
                events[k].fail("the event \"" + name + "\" is already recorded in this asset");
                continue;
            }
            d.Events.push_back(std::move(name));
        }
        a.Datas.push_back(std::move(d));
    }
    return a;
}

std::shared_ptr<CheckPointData> CheckPointData::Load(const std::string& resourcePath, std::vector<std::string>* errors) {
    eng::AssetResult<CheckPointData> res = eng::Resources::load<CheckPointData>(resourcePath, &CheckPointData::Parse);
    if (errors != nullptr) errors->insert(errors->end(), res.errors.begin(), res.errors.end());
    auto out = std::make_shared<CheckPointData>();
    // Without a value the record stays blank, with Recording off so that AddEvent refuses, and
    // takes its name from the last part of the path: "story/one/Events" gives "Events".
    if (res.value) *out = std::move(*res.value);
    else out->Name = std::filesystem::path(resourcePath).filename().string();
    out->ResourcePath = resourcePath;
    return out;
}

std::string CheckPointData::ToJson() const {
    eng::Json j;
    j["Name"] = Name;
    if (!Episode.empty()) j["Episode"] = Episode;
    j["Recording"] = Recording;
    if (!Optional.empty()) j["Optional"] = Optional;
    // Written even when there are no entries, because Parse reads Datas as a plain array, while
    // Episode and Optional may be left out.
    j["Datas"] = eng::Json::array();
    for (const CPD& d : Datas) j["Datas"].push_back({{"Name", d.Name}, {"CheckPointIndex", d.CheckPointIndex}, {"Events", d.Events}});
    return j.dump(2) + "\n";
}

bool CheckPointData::Save() const {
    if (ResourcePath.empty()) return false;
    const std::filesystem::path file = eng::Resources::pathOf(ResourcePath);
    // Placed in the same folder as the asset, so the rename does not have to cross file systems.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since some systems refuse to rename
        // a file that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << ToJson();
        out.flush();
        if (!out) {
            eng::Log::error(tmp.string() + ": the recorded events could not be written; the asset is unchanged");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        eng::Log::error(file.string() + ": the recorded events could not replace the asset (" + ec.message() + ")");
        // Comes after the log line because this call overwrites ec.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace game
