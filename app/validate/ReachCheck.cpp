// Plays a street's data forward from its start, letting everything happen
// that can: a point fires while its Show holds (all its jobs end), a custom
// scene's job plays once a fired job opened the scene, its start holds and
// its end does not, the start message ends once its start holds after a shop
// day. What never comes on, and the checkpoints the advances that can happen
// do not reach, are reported; so are the checkpoints a game resumed from the
// recorded events cannot reach.
#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/story/events/EventName.h"

namespace validate {

namespace {

using Street = game::StoryStreetData;
using game::GameEvents::SameEventKey;

// Runs one street to a fixed point from a given set of events and counts how often it advances to
// a checkpoint. Events are only ever added, and each point, custom job and start message fires at
// most once, so a run must end. CheckReach calls run() first and then asks holds() and advances().
// The object keeps references to the model and the street, so both must outlive it.
class Simulation final {
public:
    // The start set is stored as it comes, while every lookup goes through SameEventKey, so its
    // entries must already be in that form; a raw name could sit in the set and never be found.
    Simulation(const ContentModel& model, const Street& street, std::set<std::string> start)
        : m_model(model), m_street(street), m_holds(std::move(start)) {}

    // Repeats whole passes until one changes nothing, because something late in the data can open
    // something earlier. If Points[0] waits for an event that Points[1] raises, the first pass
    // fires only Points[1], the second fires Points[0], and the third finds nothing new and stops.
    void run() {
        bool changed = true;
        while (changed) {
            changed = false;
            for (std::size_t i = 0; i < m_street.Points.size(); ++i) {
                const auto& when = m_street.Points[i].When;
                // The end condition is tested against what has happened so far, so a point whose
                // Until was raised before its turn never fires, even when its From holds. The
                // order of the points can therefore matter.
                if (m_firedPoints.count(i) == 0 && holds(when.From) && !happened(when.Until)) {
                    m_firedPoints.insert(i);
                    firePoint(m_street.Points[i]);
                    changed = true;
                }
            }
            // Scenes are opened by name but fired jobs are remembered by index pair, so two
            // entries for the same scene both come open and each keeps its own record of jobs.
            for (std::size_t s = 0; s < m_street.CustomScenes.size(); ++s) {
                const auto& scene = m_street.CustomScenes[s];
                if (m_openedScenes.count(scene.Scene) == 0) continue;
                for (std::size_t j = 0; j < scene.Jobs.size(); ++j) {
                    const auto key = std::make_pair(s, j);
                    // The fired set is needed beside the test of EndEvent: a job with an empty
                    // EndEvent never counts as happened, so without the set it would fire in every
                    // pass and the loop would not end.
                    if (m_firedCustomJobs.count(key) != 0 || !holds(scene.Jobs[j].StartEvent) || happened(scene.Jobs[j].EndEvent)) continue;
                    m_firedCustomJobs.insert(key);
                    raise(scene.Jobs[j].EndEvent);
                    if (scene.Jobs[j].ReachCheckPoint) ++m_advances;
                    changed = true;
                }
            }
            if (m_street.StartMessage && !m_startMessageDone && m_shopDay && holds(m_street.StartMessage->StartEvent) &&
                !happened(m_street.StartMessage->EndEvent)) {
                m_startMessageDone = true;
                raise(m_street.StartMessage->EndEvent);
                ++m_advances;
                changed = true;
            }
        }
    }

    // An empty name sets no condition and so holds from the start, the opposite of happened().
    // That is why a missing From lets a point fire at once while a missing Until never stops it.
    [[nodiscard]] bool holds(const std::string& event) const {
        return SameEventKey(event).empty() || m_holds.count(SameEventKey(event)) != 0;
    }
    // An empty name never happens.
    [[nodiscard]] bool happened(const std::string& event) const {
        return !SameEventKey(event).empty() && m_holds.count(SameEventKey(event)) != 0;
    }
    [[nodiscard]] int advances() const { return m_advances; }

private:
    // Drops empty names, so a job without an end event adds nothing to the set.
    void raise(const std::string& event) {
        if (!SameEventKey(event).empty()) m_holds.insert(SameEventKey(event));
    }

    // Takes all jobs of the point as finished, in order, with no condition checked between them. A
    // job's own event is raised before its kind is looked at.
    void firePoint(const Street::Point& p) {
        for (const Street::Job& j : p.Jobs) {
            raise(j.EndEvent);
            switch (j.Kind) {
            case Street::JobKind::Market:
                m_shopDay = true;
                break;
            case Street::JobKind::Additive:
                if (j.Scene == m_model.photoScene) {
                    // The mini-game announces its event and reaches a checkpoint itself.
                    raise(PhotoEndEvent(m_model, m_street));
                    // This advance is counted apart from the one the point's last job can give
                    // below.
                    ++m_advances;
                } else {
                    m_openedScenes.insert(j.Scene);
                }
                break;
            // The end message is not checked for a start condition: reaching this job is enough to
            // raise its event and advance once.
            case Street::JobKind::EndEpisode:
                if (m_street.EndMessage) {
                    raise(m_street.EndMessage->EndEvent);
                    ++m_advances;
                }
                break;
            default:
                break;
            }
        }
        // Only the last job's flag counts; CheckReach reports the flag on an earlier job as one
        // that has no effect.
        if (!p.Jobs.empty() && p.Jobs.back().ReachCheckPoint) ++m_advances;
    }

    const ContentModel& m_model;
    const Street& m_street;
    // Holds SameEventKey forms only, and nothing is ever taken out.
    std::set<std::string> m_holds;
    std::set<std::size_t> m_firedPoints;
    std::set<std::string> m_openedScenes;
    std::set<std::pair<std::size_t, std::size_t>> m_firedCustomJobs;
    // Set by the first Market job and never cleared, so the start message may follow in any later
    // step of the run.
    bool m_shopDay = false;
    bool m_startMessageDone = false;
    int m_advances = 0;
};

} // namespace

void CheckReach(const ContentModel& model, Problems& out) {
    for (const auto& street : model.streets) {
        const std::string file = StreetFile(*street);
        const int episode = EpisodeOf(model, *street);
        // With no episodes loaded at all, an unknown episode is not reported for each street. The
        // street's own conditions are still checked below; only the checkpoint part is skipped.
        if (episode < 0 && !model.episodes.empty()) {
            out.add(file, "Episode", "'" + street->Episode + "' is not an episode of " + model.storyFile);
        }
        Simulation sim(model, *street, EventsBefore(model, episode));
        sim.run();

        // Asks about From alone, after the run has ended, so an event counts if it was raised at
        // any time.
        auto never = [&](const Street::Show& s, const std::string& where, const std::string& what) {
            if (!sim.holds(s.From)) out.add(file, where + ".Show.From", what + " never comes on: '" + s.From + "' can never hold");
        };
        for (std::size_t i = 0; i < street->Cast.size(); ++i) {
            const auto& member = street->Cast[i];
            never(member.When, Index("Cast", i), "the cast member '" + member.Name + "'");
            for (std::size_t k = 0; k < member.Moves.size(); ++k) {
                if (sim.holds(member.Moves[k].After)) continue;
                out.add(file, Index(Index("Cast", i) + ".Moves", k) + ".After",
                        "the cast member '" + member.Name + "' never walks there: '" + member.Moves[k].After + "' can never hold");
            }
        }
        for (std::size_t i = 0; i < street->Switches.size(); ++i) {
            never(street->Switches[i].When, Index("Switches", i), "the object '" + street->Switches[i].Object + "'");
        }
        for (std::size_t i = 0; i < street->Points.size(); ++i) {
            const auto& p = street->Points[i];
            never(p.When, Index("Points", i), "the point '" + p.Name + "'");
            // Written as j + 1 < size because size() is unsigned: for a point without jobs, size()
            // - 1 would wrap to a huge number.
            for (std::size_t j = 0; j + 1 < p.Jobs.size(); ++j) {
                if (p.Jobs[j].ReachCheckPoint) {
                    out.add(file, Index(Index("Points", i) + ".Jobs", j) + ".ReachCheckPoint",
                            "only the last job of a point reaches a checkpoint: this one is never looked at");
                }
            }
        }
        if (const game::StoryCompanionsData* companions = CompanionsOf(model, *street)) {
            for (const auto& c : companions->Companions) {
                if (c.StartEvent.empty() || sim.holds(c.StartEvent)) continue;
                out.add(ContentModel::fileOf(companions->ResourcePath), c.Where + ".StartEvent",
                        c.Name + " never comes in the street of " + street->Episode + ": '" + c.StartEvent + "' can never hold");
            }
        }

        if (episode < 0) continue;
        const auto& checkpoints = model.episodes[static_cast<std::size_t>(episode)].CheckPoints;
        // The first checkpoint is where the episode begins and takes no advance, so five
        // checkpoints need four.
        const int needed = static_cast<int>(checkpoints.size()) - 1;
        const std::string where = Index("Episodes", static_cast<std::size_t>(episode)) + ".CheckPoints";
        // With five checkpoints and two advances, needed is 4 and the loop reports the checkpoints
        // at index 3 and 4.
        for (int k = sim.advances() + 1; k <= needed; ++k) {
            out.add(model.storyFile, Index(where, static_cast<std::size_t>(k)),
                    "the checkpoint '" + checkpoints[static_cast<std::size_t>(k)].Name + "' is never reached: " + file + " can advance " +
                        std::to_string(sim.advances()) + " of the " + std::to_string(needed) + " checkpoints after the first");
        }
        // A game resumed at checkpoint c starts from the events recorded before it.
        const auto& records = model.episodes[static_cast<std::size_t>(episode)].Data;
        // Tested before the loop below, which reads records without checking the pointer again.
        const bool recorded = records && !records->Datas.empty();
        // Resumed games are tried only if the full run gets to the last checkpoint; otherwise the
        // loop above has already reported the gap. With needed at 4 and a resume at checkpoint 2,
        // the new run must advance at least twice.
        for (int c = 1; recorded && c <= needed && sim.advances() >= needed; ++c) {
            std::set<std::string> start = EventsBefore(model, episode);
            for (const std::string& e : records->GetEvents(c)) start.insert(SameEventKey(e));
            Simulation resumed(model, *street, std::move(start));
            resumed.run();
            const int left = needed - c;
            if (resumed.advances() >= left) continue;
            out.add(model.storyFile, Index(where, static_cast<std::size_t>(c)),
                    "a game resumed at the checkpoint '" + checkpoints[static_cast<std::size_t>(c)].Name + "' (with the events recorded before it) can advance only " +
                        std::to_string(resumed.advances()) + " of the " + std::to_string(left) + " checkpoints after it");
        }
        if (sim.advances() > needed) {
            out.add(model.storyFile, where,
                    file + " advances " + std::to_string(sim.advances()) + " times but the episode has only " + std::to_string(needed) +
                        " checkpoints after the first: the extra advances skip into the next episode or do nothing");
        }
    }
}

} // namespace validate
