/*
 * Works out, from one street's data and the loaded content model, which events the street waits
 * for and which it can raise. RaisedBy and EventsBefore return sets of SameEventKey forms, while
 * WaitedBy keeps each event as the data writes it, next to its field, so its events must go
 * through SameEventKey before they are looked up in those sets. EpisodeOf ties a street to its
 * episode by name, and CompanionsOf and SceneryOf build on that index.
 */
#include "app/validate/StreetEvents.h"

#include "game/story/events/EventName.h"

namespace validate {

using game::GameEvents::SameEventKey;
using Street = game::StoryStreetData;

const std::vector<std::string>& ExternalEvents() {
    // None yet: every event of the first episode is announced by its own data
    // (jobs, messages, custom scenes) or by the photo mini-game, whose event
    // is read from its scene. An event a component raises in code goes here,
    // with the component that raises it.
    static const std::vector<std::string> external{};
    return external;
}

std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

std::string StreetFile(const Street& street) {
    // A street without a ResourcePath is taken for the first episode's, so there is a file to name
    // for it as well.
    return ContentModel::fileOf(street.ResourcePath.empty() ? std::string(Street::kFirstEpisode) : street.ResourcePath);
}

int EpisodeOf(const ContentModel& model, const Street& street) {
    for (std::size_t i = 0; i < model.episodes.size(); ++i) {
        // The first episode of that name wins when two share it.
        if (model.episodes[i].Name == street.Episode) return static_cast<int>(i);
    }
    return -1;
}

const game::StoryCompanionsData* CompanionsOf(const ContentModel& model, const Street& street) {
    const int e = EpisodeOf(model, street);
    // Must come before the cast below, which would turn -1 into a huge index.
    if (e < 0) return nullptr;
    const auto found = model.companions.find(model.episodes[static_cast<std::size_t>(e)].Companions);
    return found != model.companions.end() ? found->second.get() : nullptr;
}

const game::StoryScenery* SceneryOf(const ContentModel& model, const Street& street) {
    const int e = EpisodeOf(model, street);
    if (e < 0) return nullptr;
    const auto found = model.sceneries.find(model.episodes[static_cast<std::size_t>(e)].Scenery);
    return found != model.sceneries.end() ? found->second.get() : nullptr;
}

std::set<std::string> EventsBefore(const ContentModel& model, int episode) {
    std::set<std::string> out;
    // Episode 2 merges the events of episodes 0 and 1; 0 or -1 gives an empty set, and an index
    // past the end stops at the last episode.
    for (int i = 0; i < episode && i < static_cast<int>(model.episodes.size()); ++i) {
        const auto& data = model.episodes[static_cast<std::size_t>(i)].Data;
        if (!data) continue;
        for (const std::string& e : data->GetAllEvents()) out.insert(SameEventKey(e));
    }
    return out;
}

std::string PhotoEndEvent(const ContentModel& model, const Street& street) {
    for (const game::StoryData::Episode& ep : model.episodes) {
        if (ep.Street != street.ResourcePath || ep.Photo.empty()) continue;
        const auto doc = model.documents.find(ContentModel::fileOf(ep.Photo));
        // Stops rather than trying the next episode: the first one with this street and a photo
        // table decides, and an unreadable table falls back to the scene's event.
        if (doc == model.documents.end() || !doc->second.is_object()) break;
        const auto own = doc->second.find("EndEvent");
        if (own != doc->second.end() && own->is_string()) return own->get<std::string>();
        break;
    }
    return model.photoEndEvent;
}

std::set<std::string> RaisedBy(const ContentModel& model, const Street& street) {
    std::set<std::string> out;
    auto add = [&](const std::string& e) {
        // An event whose key comes out empty is dropped, so the set holds no empty entry for an
        // unnamed event to match.
        if (!SameEventKey(e).empty()) out.insert(SameEventKey(e));
    };
    for (const std::string& e : ExternalEvents()) add(e);
    for (const auto& p : street.Points) {
        for (const auto& j : p.Jobs) {
            add(j.EndEvent);
            // A photo job can raise two events: its own EndEvent and the one the photo game
            // announces.
            if (j.Kind == Street::JobKind::Additive && j.Scene == model.photoScene) add(PhotoEndEvent(model, street));
        }
    }
    if (street.StartMessage) add(street.StartMessage->EndEvent);
    if (street.EndMessage) add(street.EndMessage->EndEvent);
    for (const auto& cs : street.CustomScenes) {
        for (const auto& j : cs.Jobs) add(j.EndEvent);
    }
    return out;
}

// Gives one entry for each field that waits, so an event named in three places appears three
// times, each with its own field.
std::vector<EventUse> WaitedBy(const Street& street) {
    std::vector<EventUse> out;
    auto show = [&](const Street::Show& s, const std::string& where) {
        if (!s.From.empty()) out.push_back({s.From, where + ".Show.From"});
        if (!s.Until.empty()) out.push_back({s.Until, where + ".Show.Until"});
    };
    for (std::size_t i = 0; i < street.Cast.size(); ++i) {
        show(street.Cast[i].When, Index("Cast", i));
        const auto& moves = street.Cast[i].Moves;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            // The nested Index calls build the path from the outside in: cast 1 and move 0 give
            // "Cast[1].Moves[0].After".
            if (!moves[k].After.empty()) out.push_back({moves[k].After, Index(Index("Cast", i) + ".Moves", k) + ".After"});
        }
    }
    for (std::size_t i = 0; i < street.Switches.size(); ++i) show(street.Switches[i].When, Index("Switches", i));
    for (std::size_t i = 0; i < street.Points.size(); ++i) show(street.Points[i].When, Index("Points", i));
    if (street.StartMessage && !street.StartMessage->StartEvent.empty()) out.push_back({street.StartMessage->StartEvent, "StartMessage.StartEvent"});
    for (std::size_t i = 0; i < street.CustomScenes.size(); ++i) {
        const auto& jobs = street.CustomScenes[i].Jobs;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (!jobs[j].StartEvent.empty()) out.push_back({jobs[j].StartEvent, Index(Index("CustomScenes", i) + ".Jobs", j) + ".StartEvent"});
        }
    }
    return out;
}

} // namespace validate
