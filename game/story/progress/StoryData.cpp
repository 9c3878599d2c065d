/*
 * Tracks which episode and checkpoint the player is at and rebuilds the matching event history.
 * LoadTables fills Episodes and may change SaveName, which the storage keys are built from, so it
 * has to run before a position is read. EnsureStarted then plays the stored pair, events that
 * happen come in through AddEvent, and ReachCheckPoint moves the pair on. The position exists
 * twice, in UserData and in the CurrentEpisodeD and CurrentCheckPointD fields; once something has
 * been played, the fields say what is in play. The static functions read the tables and the store
 * without a StoryData object.
 */
#include "game/story/progress/StoryData.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/UserData.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventName.h"

namespace game {

namespace {
// Has static lifetime because GetCurrentCheckpoint returns a reference to it.
const StoryData::Episode::CheckPoint kNoCheckPoint{};
}

int StoryData::Episode::currentCheckPoint() const { return UserData::GetInt(Name + "currentCheckPoint", 0); }
void StoryData::Episode::setCurrentCheckPoint(int c) const { UserData::SetInt(Name + "currentCheckPoint", c); }

std::vector<std::string> StoryData::Episode::GetAllEvents() const {
    return Data ? Data->GetAllEvents() : std::vector<std::string>{};
}

// Every read and write of the position goes through these keys: a replay switches them to its own.
std::string StoryData::positionKey(const char* which) const { return StoryReplay::PositionPrefix(SaveName) + which; }

// In debug mode the getters answer from the fields, while the setters still write to the store.
int StoryData::CurrentEpisode() const { return IsDebug ? CurrentEpisodeD : UserData::GetInt(positionKey("CurrentEpisode"), 0); }
void StoryData::SetCurrentEpisode(int e) const { UserData::SetInt(positionKey("CurrentEpisode"), e); }
int StoryData::CurrentCheckPoint() const {
    return IsDebug ? CurrentCheckPointD : UserData::GetInt(positionKey("CurrentCheckPoint"), 0);
}
void StoryData::SetCurrentCheckPoint(int c) const { UserData::SetInt(positionKey("CurrentCheckPoint"), c); }
// Puts both halves of the position into one unit, so they are committed together and a caller can
// add its own writes before the commit.
UserData::Unit StoryData::PairUnit(int episode, int checkpoint) const {
    UserData::Unit u;
    u.SetInt(positionKey("CurrentEpisode"), episode).SetInt(positionKey("CurrentCheckPoint"), checkpoint);
    return u;
}

// An index outside the table counts as an episode with 0 checkpoints, so callers can compare
// against the result without checking the episode first.
int StoryData::checkpointCount(int episode) const {
    if (episode < 0 || episode >= static_cast<int>(Episodes.size())) return 0;
    return static_cast<int>(Episodes[static_cast<std::size_t>(episode)].CheckPoints.size());
}

void StoryData::Play(int episode, int checkpoint) { play(episode, checkpoint, true); }

// Makes a pair the current one and replays its history into the event manager. The pair is stored
// and the fields are set before the manager is looked up, so the position holds even in a scene
// without a manager; only the replay is skipped then.
void StoryData::play(int episode, int checkpoint, bool store) {
    const std::vector<std::string> events = GetEpisodeEvents(episode, checkpoint);
    if (store) PairUnit(episode, checkpoint).Commit();
    CurrentEpisodeD = episode;
    CurrentCheckPointD = checkpoint;
    m_played = true;
    GameEvents::EventManager* manager = GameEvents::EventManager::Instance.get();
    if (manager == nullptr) {
        eng::Log::error("StoryData: there is no event manager in this scene; the recorded events are not replayed");
        return;
    }
    // Emptied first, so that events from the pair played before do not mix with the new history.
    manager->Events.clear();
    // What is replayed was recorded already (some of it by the episodes before): it is not recorded again.
    m_replaying = true;
    for (const std::string& name : events) manager->AddEvent(name, true);
    m_replaying = false;
    std::string list;
    for (const std::string& name : events) list += (list.empty() ? "" : ",") + name;
    eng::Log::info("story: playing episode " + std::to_string(episode) + " checkpoint " + std::to_string(checkpoint) + " with " +
                   std::to_string(events.size()) + " events [" + list + "]");
}

// Builds the history a player has on arriving at a checkpoint. For episode 2, checkpoint 3 it
// gives all recorded events of episodes 0 and 1, then those of episode 2 from entries with an
// index below 3, then the optional events this player had in episodes 0 to 2. An episode index
// past the table simply takes in all episodes.
std::vector<std::string> StoryData::GetEpisodeEvents(int episodeIndex, int checkpointIndex) const {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(Episodes.size()) && i <= episodeIndex; ++i) {
        const Episode& ep = Episodes[static_cast<std::size_t>(i)];
        if (!ep.Data) continue;
        const std::vector<std::string> part = i < episodeIndex ? ep.GetAllEvents() : ep.Data->GetEvents(checkpointIndex);
        out.insert(out.end(), part.begin(), part.end());
    }
    // Then the optional ones this player had: the record holds none of them.
    const std::vector<std::string> had = OptionalEventsHad(episodeIndex);
    out.insert(out.end(), had.begin(), had.end());
    return out;
}

// Built from the comparison key rather than the name as written, so spellings that count as the
// same event share one stored flag.
std::string StoryData::OptionalEventKey(const std::string& e) const {
    return SaveName + "_Story_Had_" + GameEvents::SameEventKey(e);
}

// Walks the optional lists rather than the store, so a stored flag whose event is no longer listed
// as optional has no effect.
std::vector<std::string> StoryData::OptionalEventsHad(int episodeIndex) const {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(Episodes.size()) && i <= episodeIndex; ++i) {
        const Episode& ep = Episodes[static_cast<std::size_t>(i)];
        if (!ep.Data) continue;
        for (const std::string& name : ep.Data->Optional)
            if (UserData::GetBool(OptionalEventKey(name))) out.push_back(name);
    }
    return out;
}

// Before anything is played the pair comes from the store, afterwards from the fields. A pair
// outside the tables gives a blank checkpoint instead of an invalid reference.
const StoryData::Episode::CheckPoint& StoryData::GetCurrentCheckpoint() const {
    const int e = IsDebug || m_played ? CurrentEpisodeD : CurrentEpisode();
    const int c = IsDebug || m_played ? CurrentCheckPointD : CurrentCheckPoint();
    if (c < 0 || c >= checkpointCount(e)) return kNoCheckPoint;
    return Episodes[static_cast<std::size_t>(e)].CheckPoints[static_cast<std::size_t>(c)];
}

bool StoryData::RecordingAllowed() { return eng::Application::isDevelopmentBuild(); }

// Takes in an event that has just happened and files it under the pair in the fields. An optional
// event becomes a flag in the player's own store; another one may be recorded into the episode's
// asset.
void StoryData::AddEvent(const std::string& e) {
    if (m_replaying) return;
    const int ep = CurrentEpisodeD;
    if (ep < 0 || ep >= static_cast<int>(Episodes.size())) return;
    CheckPointData* data = Episodes[static_cast<std::size_t>(ep)].Data.get();
    // Tested before the recording conditions, because a player's optional events must be kept in
    // builds and assets where recording is off.
    if (data != nullptr && data->IsOptional(e)) {
        UserData::SetBool(OptionalEventKey(e), true);
        return;
    }
    if (data == nullptr || !data->Recording || !RecordingAllowed()) return;
    // The asset is written only when AddEvent changed it, so a repeated event costs no disk write.
    if (data->AddEvent(CurrentCheckPointD, e)) (void)data->Save();
}

// Moves on by one checkpoint and stores the result. With 3 checkpoints in episode 0, reaching the
// next one from checkpoint 2 gives c = 3, which is past the end, so the pair becomes episode 1,
// checkpoint 0. In the last episode, or in a replay, it stays at checkpoint 2.
void StoryData::ReachCheckPoint(bool loadNextCheckpoint, const UserData::Unit& with) {
    if (Episodes.empty()) {
        eng::Log::error("StoryData: a checkpoint was reached but the story has no episodes; nothing is saved");
        return;
    }
    // From the pair in play (the stored pair, or its clamped form after an old save).
    int e = m_played || IsDebug ? CurrentEpisodeD : CurrentEpisode();
    int c = (m_played || IsDebug ? CurrentCheckPointD : CurrentCheckPoint()) + 1;
    const int lastEpisode = static_cast<int>(Episodes.size()) - 1;
    if (c >= checkpointCount(e)) {
        // A replay ends with its own episode: it never runs on into the next one.
        if (e < lastEpisode && !StoryReplay::On()) {
            e = e + 1;
            c = 0;
        } else {
            e = std::min(e, lastEpisode);
            // The lower bound of 0 covers an episode without checkpoints, where the count minus 1
            // would be -1.
            c = std::max(0, checkpointCount(e) - 1);
        }
    }
    // The caller's writes join the same commit as the new position, so a reward, for example, is
    // not stored apart from the step that earned it.
    PairUnit(e, c).Add(with).Commit();
    eng::Log::info("StoryData: reached episode " + std::to_string(e) + " checkpoint " + std::to_string(c));
    CurrentEpisodeD = e;
    CurrentCheckPointD = c;
    if (loadNextCheckpoint) Play(e, c);
    // Called last, so that subscribers find the store, the fields and any replayed events already
    // at the new pair.
    if (OnReachCheckPoint.hasSubscribers()) OnReachCheckPoint(e, c);
}

// True as soon as the position is the last checkpoint of the last episode, whether or not that
// checkpoint has been finished.
bool StoryData::IsEnd() const {
    const int e = CurrentEpisode();
    return e == static_cast<int>(Episodes.size()) - 1 && CurrentCheckPoint() == checkpointCount(e) - 1;
}

// Fits a pair to the tables and tells whether it had to change. With 3 episodes, the last having 5
// checkpoints, (7, 2) becomes (2, 4) and (-1, 2) becomes (0, 0); if episode 1 has 4 checkpoints,
// (1, 9) becomes (1, 3). Without episodes the result is (0, 0).
StoryData::Pair StoryData::ClampedPair(int episode, int checkpoint) const {
    Pair p{episode, checkpoint, false};
    if (Episodes.empty()) return {0, 0, episode != 0 || checkpoint != 0};
    const int lastEpisode = static_cast<int>(Episodes.size()) - 1;
    if (p.episode < 0 || p.episode > lastEpisode) {
        // An episode beyond the table: the furthest the tables know (the end of the last episode).
        p.checkpoint = p.episode < 0 ? 0 : std::max(0, checkpointCount(lastEpisode) - 1);
        p.episode = std::clamp(p.episode, 0, lastEpisode);
        p.clamped = true;
    }
    const int count = checkpointCount(p.episode);
    // The upper limit is at least 1, so checkpoint 0 of an episode without checkpoints passes as
    // it is and is not reported as clamped.
    if (p.checkpoint < 0 || p.checkpoint >= std::max(1, count)) {
        p.checkpoint = std::clamp(p.checkpoint, 0, std::max(0, count - 1));
        p.clamped = true;
    }
    return p;
}

// Starts the story from the stored pair unless something has been played already, so repeated
// calls do not replay the events.
void StoryData::EnsureStarted() {
    if (m_played) return;
    const int e = CurrentEpisode();
    const int c = CurrentCheckPoint();
    const Pair p = ClampedPair(e, c);
    if (p.clamped) {
        eng::Log::warning("StoryData: the saved pair (episode " + std::to_string(e) + ", checkpoint " + std::to_string(c) +
                          ") is beyond the story's tables; playing (episode " + std::to_string(p.episode) + ", checkpoint " +
                          std::to_string(p.checkpoint) + ") and storing that instead");
    }
    // A pair left beyond the tables would keep the episode from ever counting as done.
    play(p.episode, p.checkpoint, true);
}

namespace {

VideoClip readClip(const eng::JsonReader& r) {
    VideoClip c;
    c.Name = r.str("Name");
    c.File = r.str("File");
    c.Length = r.f32("Seconds");
    if (c.Length <= 0.0f) r.failField("Seconds", "a film needs a length above 0 seconds");
    return c;
}

// Reads one episode's table entry. Problems are reported through the reader while the rest is
// still read. Data becomes an empty record that at most knows its path; LoadTables loads the
// recorded events afterwards.
StoryData::Episode readEpisode(const eng::JsonReader& er) {
    StoryData::Episode ep;
    ep.Name = er.str("Name");
    ep.Title = er.optStr("Title");
    const auto cps = er.array("CheckPoints");
    for (std::size_t i = 0; i < cps.size(); ++i) {
        StoryData::Episode::CheckPoint cp;
        cp.Name = cps[i].str("Name");
        cp.InGameTask = cps[i].optStr("InGameTask");
        cp.SpawnCustomPos = cps[i].optBool("SpawnCustomPos", false);
        cp.CustomX = cps[i].optF32("CustomX", 0.0f);
        // The index is the position in the list, counted from 0, so the first checkpoint "Start"
        // shows as "0 : Start".
        cp.VisualName = std::to_string(i) + " : " + cp.Name;
        ep.CheckPoints.push_back(std::move(cp));
    }
    if (ep.CheckPoints.empty()) er.failField("CheckPoints", "an episode needs at least one checkpoint");
    ep.Data = std::make_shared<CheckPointData>();
    const std::string data = er.optStr("Data");
    if (!data.empty()) ep.Data->ResourcePath = data;
    // The default path is built from the episode's name: "One" gives "story/One/Street".
    ep.Street = er.optStr("Street", "story/" + ep.Name + "/Street");
    if (er.has("StartFilm")) ep.StartFilm.push_back(readClip(er.child("StartFilm")));
    ep.StartLine = er.optStr("StartLine");
    for (const eng::JsonReader& c : er.optionalArray("EndFilms")) ep.EndFilms.push_back(readClip(c));
    for (const eng::JsonReader& l : er.optionalArray("EndLines")) ep.EndLines.push_back(l.asStr());
    // No closing lines at all is fine; a single line or more than two is an error.
    if (!ep.EndLines.empty() && ep.EndLines.size() != 2) er.failField("EndLines", "the closing message has two lines");
    ep.Photo = er.optStr("Photo");
    ep.Companions = er.optStr("Companions");
    ep.Scenery = er.optStr("Scenery");
    return ep;
}

} // namespace

// Reads the table without loading the recorded events, so each episode's Data holds at most a
// path. A caller that wants the save name sets its default in saveName first, because a table
// without one leaves it untouched.
std::vector<StoryData::Episode> StoryData::ReadTables(const std::string& resourcePath, std::string* saveName,
                                                      std::vector<std::string>* errors) {
    auto table = eng::Resources::load<std::vector<Episode>>(resourcePath, [&](const eng::JsonReader& r) {
        std::vector<Episode> out;
        const std::string save = r.optStr("SaveName");
        if (!save.empty() && saveName != nullptr) *saveName = save;
        for (const eng::JsonReader& er : r.array("Episodes")) out.push_back(readEpisode(er));
        return out;
    });
    if (errors != nullptr) errors->insert(errors->end(), table.errors.begin(), table.errors.end());
    return table.value ? std::move(*table.value) : std::vector<Episode>{};
}


namespace {
// Reads the table afresh and returns a copy of one episode that the caller shares in owning. The
// index is asked for after the read because its storage key depends on the save name found in the
// table.
std::shared_ptr<const StoryData::Episode> episodeAt(const std::string& resourcePath, int (*index)(const std::string& save)) {
    std::string save = StoryData::kSaveName;
    std::vector<StoryData::Episode> episodes = StoryData::ReadTables(resourcePath, &save, nullptr);
    // Also keeps the clamp below valid, since an empty table would make its upper bound -1.
    if (episodes.empty()) return nullptr;
    const int e = std::clamp(index(save), 0, static_cast<int>(episodes.size()) - 1);
    return std::make_shared<const StoryData::Episode>(std::move(episodes[static_cast<std::size_t>(e)]));
}

int storedEpisode(const std::string& save) { return UserData::GetInt(StoryReplay::PositionPrefix(save) + "CurrentEpisode", 0); }
} // namespace

std::shared_ptr<const StoryData::Episode> StoryData::EpisodeOnShow(const std::string& resourcePath) {
    return episodeAt(resourcePath, storedEpisode);
}

std::shared_ptr<const StoryData::Episode> StoryData::EpisodeEnded(const std::string& resourcePath) {
    return episodeAt(resourcePath, [](const std::string& save) {
        // With no ended episode on record the index is -1, and the episode at the stored position
        // is used instead.
        const int ended = EndedEpisode(save);
        return ended >= 0 ? ended : storedEpisode(save);
    });
}

// Returns the writes that mark an episode as done without committing them, so the caller can join
// them to others. An index outside the table or a replay gives an empty unit.
UserData::Unit StoryData::EpisodeDoneUnit(int episode) const {
    UserData::Unit u;
    // A replayed episode is done already, and the real story's last ending stays the one it had.
    if (episode < 0 || episode >= static_cast<int>(Episodes.size()) || StoryReplay::On()) return u;
    u.SetInt(SaveName + "_Story_EndedEpisode", episode);
    u.SetInt(SaveName + "_Story_Done_" + Episodes[static_cast<std::size_t>(episode)].Name, 1);
    return u;
}

// Moves a finished story on when a following episode exists: a player resting on the last
// checkpoint of episode 0, with that episode marked done, is stored at episode 1, checkpoint 0. It
// has to run before the first play, since it refuses once m_played is set.
bool StoryData::GoOnAfterEndedEpisode() {
    if (IsDebug || m_played || StoryReplay::On()) return false;
    const int e = CurrentEpisode();
    if (e < 0 || e + 1 >= static_cast<int>(Episodes.size())) return false;
    if (CurrentCheckPoint() < checkpointCount(e) - 1 || !IsEpisodeDone(SaveName, Episodes[static_cast<std::size_t>(e)].Name)) return false;
    PairUnit(e + 1, 0).Commit();
    eng::Log::info("story: episode " + Episodes[static_cast<std::size_t>(e)].Name + " is done; the story goes on with " +
                   Episodes[static_cast<std::size_t>(e + 1)].Name);
    return true;
}

// During a replay this is the replayed episode; otherwise it is the last one stored as ended, or
// -1 when there is none.
int StoryData::EndedEpisode(const std::string& saveName) {
    return StoryReplay::On() ? StoryReplay::Episode() : UserData::GetInt(saveName + "_Story_EndedEpisode", -1);
}

// The mark is kept under the episode's name, not its index, so reordering the table keeps it while
// renaming an episode loses it.
bool StoryData::IsEpisodeDone(const std::string& saveName, const std::string& episodeName) {
    return UserData::GetInt(saveName + "_Story_Done_" + episodeName, 0) != 0;
}

// Loads the episode table and then each episode's recorded events, checking that the two fit.
// False means that some problem was found, yet the story may still be playable: a bad event asset
// costs its own episode the recorded events and leaves the others alone. If the table gives no
// value, Episodes keeps what it held.
bool StoryData::LoadTables(const std::string& resourcePath, std::vector<std::string>* errors) {
    std::vector<std::string> errs;
    auto table = eng::Resources::load<std::vector<Episode>>(resourcePath, [&](const eng::JsonReader& r) {
        std::vector<Episode> out;
        const std::string save = r.optStr("SaveName");
        if (!save.empty()) SaveName = save;
        for (const eng::JsonReader& er : r.array("Episodes")) out.push_back(readEpisode(er));
        return out;
    });
    errs = table.errors;
    bool ok = table.ok();
    if (table.value) {
        Episodes = std::move(*table.value);
        for (Episode& ep : Episodes) {
            // An episode without an asset keeps the empty record made by readEpisode, so Data is
            // not null here.
            if (ep.Data->ResourcePath.empty()) continue;
            std::vector<std::string> assetErrors;
            std::shared_ptr<CheckPointData> data = CheckPointData::Load(ep.Data->ResourcePath, &assetErrors);
            const std::string file = eng::Resources::pathOf(ep.Data->ResourcePath).string();
            const std::size_t loaded = assetErrors.size(); // already logged by the loader
            if (assetErrors.empty() && !data->Episode.empty() && data->Episode != ep.Name) {
                assetErrors.push_back(file + ": Episode: names the episode \"" + data->Episode + "\", but it is the asset of \"" +
                                      ep.Name + "\"");
            }
            const int count = static_cast<int>(ep.CheckPoints.size());
            // Stops at the first entry out of range, because one error already rejects the asset.
            // With 3 checkpoints the indices 0 to 2 pass and 3 does not.
            for (std::size_t i = 0; assetErrors.empty() && i < data->Datas.size(); ++i) {
                if (data->Datas[i].CheckPointIndex >= count) {
                    assetErrors.push_back(file + ": Datas[" + std::to_string(i) + "].CheckPointIndex: checkpoint " +
                                          std::to_string(data->Datas[i].CheckPointIndex) + " is out of range (the episode \"" +
                                          ep.Name + "\" has " + std::to_string(count) + ")");
                }
            }
            // Skips the errors that came from the loader, so that they do not appear in the log
            // twice.
            eng::Resources::logErrors({assetErrors.begin() + static_cast<std::ptrdiff_t>(loaded), assetErrors.end()});
            if (!assetErrors.empty()) {
                // Its recorded events are unusable; the episode plays with none rather than with a part of them.
                errs.insert(errs.end(), assetErrors.begin(), assetErrors.end());
                // The replacement keeps the name and path but has Recording off and no optional
                // events, so AddEvent neither records into the rejected asset nor saves over it.
                auto empty = std::make_shared<CheckPointData>();
                empty->Name = data->Name;
                empty->ResourcePath = data->ResourcePath;
                data = empty;
                ok = false;
            }
            ep.Data = data;
        }
    }
    if (errors != nullptr) errors->insert(errors->end(), errs.begin(), errs.end());
    return ok;
}

} // namespace game
