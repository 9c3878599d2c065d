#pragma once
// Story progress: the episode and checkpoint tables, the saved pair
// (episode, checkpoint) and the rebuilding of the game-event set from the
// recorded events of the checkpoints before the current one.
//
// The set of events is never saved: every start of a story scene replays the
// recorded events of the saved pair. A stored pair beyond the tables (an old
// save, content that was shortened) is clamped for play and logged; the store
// keeps the pair until progress is made, so nothing saved is lost.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/story/progress/CheckPointData.h"
#include "game/frame/UserData.h"
#include "game/story/additive/VideoPlayerSystem.h"

namespace game {

class StoryData final : public eng::Component {
public:
    struct Episode {
        struct CheckPoint {
            std::string VisualName;
            std::string Name;
            std::string InGameTask; // logical Persian, shaped when shown
            bool SpawnCustomPos = false;
            float CustomX = 0.0f;
        };
        std::string Name;
        std::string Title; // logical Persian, for the chapter page
        std::vector<CheckPoint> CheckPoints;
        std::shared_ptr<CheckPointData> Data;
        // What the episode shows around its checkpoints: the street it places,
        // its opening film (none: the street opens at once) and the line under
        // it, its closing films and the two lines after them, its photo game.
        std::string Street;
        std::vector<VideoClip> StartFilm; // at most one
        std::string StartLine;            // logical Persian
        std::vector<VideoClip> EndFilms;
        std::vector<std::string> EndLines; // logical Persian; empty: the game's own closing lines
        std::string Photo;
        // The companions file (StoryCompanionsData); empty: none in this street.
        std::string Companions;
        // The street's scenery file (StoryScenery); empty: a bare street.
        std::string Scenery;

        // Kept under Name + "currentCheckPoint"; no flow of the story uses it.
        [[nodiscard]] int currentCheckPoint() const;
        void setCurrentCheckPoint(int c) const;
        [[nodiscard]] std::vector<std::string> GetAllEvents() const;
    };

    static inline eng::Ref<StoryData> Instance;

    std::string SaveName;
    eng::Event<int, int> OnReachCheckPoint;
    std::vector<Episode> Episodes;
    bool IsDebug = false;
    int CurrentEpisodeD = 0;
    int CurrentCheckPointD = 0;

    [[nodiscard]] int CurrentEpisode() const;
    void SetCurrentEpisode(int e) const;
    [[nodiscard]] int CurrentCheckPoint() const;
    void SetCurrentCheckPoint(int c) const;
    // The episode and checkpoint together: never one stored without the other.
    // In a replay (game::StoryReplay) these are the replay's own keys.
    [[nodiscard]] UserData::Unit PairUnit(int episode, int checkpoint) const;

    void Play(int episode, int checkpoint);
    [[nodiscard]] std::vector<std::string> GetEpisodeEvents(int episodeIndex, int checkpointIndex) const;
    // The current checkpoint; an empty record when the tables do not hold it.
    [[nodiscard]] const Episode::CheckPoint& GetCurrentCheckpoint() const;
    [[nodiscard]] float GetSpawnPos() const { return GetCurrentCheckpoint().CustomX; }
    // Records `e` while recording; an optional event (CheckPointData::Optional)
    // is noted in the store instead, for the player's next visit.
    void AddEvent(const std::string& e);
    // The optional events of the episodes up to `episodeIndex` this player has had.
    [[nodiscard]] std::vector<std::string> OptionalEventsHad(int episodeIndex) const;
    [[nodiscard]] std::string OptionalEventKey(const std::string& e) const;
    // Stores the next pair in one unit with `with` (what reaching it pays or
    // clears), so a stop between them can neither replay what was counted nor
    // skip what was not.
    void ReachCheckPoint(bool loadNextCheckpoint, const UserData::Unit& with = {});
    [[nodiscard]] bool IsEnd() const;

    // The pair a scene start plays: the stored pair brought inside the tables.
    struct Pair {
        int episode = 0;
        int checkpoint = 0;
        bool clamped = false;
    };
    [[nodiscard]] Pair ClampedPair(int episode, int checkpoint) const;
    // Runs the start-up replay once; the event triggers call it before their
    // own start-up check, so the order of starts in the scene does not matter.
    void EnsureStarted();
    [[nodiscard]] bool HasStarted() const { return m_played; }

    // Reads the episode table (content/<resourcePath>.json) with every
    // episode's recorded events. Problems are logged with file, field and
    // reason, returned in `errors`, and the bad parts are left out.
    bool LoadTables(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
    // The episode tables alone (no recorded events), as LoadTables reads them.
    [[nodiscard]] static std::vector<Episode> ReadTables(const std::string& resourcePath, std::string* saveName,
                                                         std::vector<std::string>* errors);
    // The episode a story scene built now plays: the stored episode of the
    // street's save, brought inside the tables; null when there are none.
    [[nodiscard]] static std::shared_ptr<const Episode> EpisodeOnShow(const std::string& resourcePath = kTables);
    // The episode whose end was played last (its closing films show it);
    // before any, the one on show.
    [[nodiscard]] static std::shared_ptr<const Episode> EpisodeEnded(const std::string& resourcePath = kTables);
    // Episodes played to their end, by name, kept for the chapter page;
    // the last one ended is remembered for its closing films.
    // Stored with the checkpoint the end reaches (see ReachCheckPoint's `with`).
    [[nodiscard]] UserData::Unit EpisodeDoneUnit(int episode) const;
    [[nodiscard]] static bool IsEpisodeDone(const std::string& saveName, const std::string& episodeName);
    // At the last checkpoint of an episode played to its end, with another
    // after it: the saved pair moves to the next episode's start. True when it moved.
    bool GoOnAfterEndedEpisode();
    // The index of the episode ended last; -1 before any. In a replay, the replayed one.
    [[nodiscard]] static int EndedEpisode(const std::string& saveName);
    static constexpr const char* kTables = "story/Story_City";
    static constexpr const char* kSaveName = "City";
    // Recording into the assets happens only in development builds.
    [[nodiscard]] static bool RecordingAllowed();

    void awake() override { Instance = this; }
    void start() override { EnsureStarted(); }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    void play(int episode, int checkpoint, bool store);
    [[nodiscard]] std::string positionKey(const char* which) const;
    [[nodiscard]] int checkpointCount(int episode) const;
    bool m_played = false;
    bool m_replaying = false;
};

} // namespace game
