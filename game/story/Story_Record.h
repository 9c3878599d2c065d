#pragma once
// Where the street stood at the end of its last frame, and what the story's
// bots did in this run, for the run's report.
#include <set>
#include <string>

namespace game {

struct Story_Record final {
    bool played = false; // a street ran in this process
    int episode = 0;
    int checkpoint = 0;
    int events = 0; // the size of the event set
    float character_x = 0.0f;

    // What the bots of the story did in this run.
    bool episode_done = false;    // the last checkpoint stood and the closing films were seen
    int episodes_done = 0;        // closing films seen to their message, one per episode ended
    int checkpoints_reached = 0;  // checkpoints advanced to
    int conversations_played = 0; // conversations started while a story scene was on
    int questions_answered = 0;   // topics chosen
    int market_days = 0;          // shop days played from the street

    // The bots' bookkeeping across scenes (each scene's bot is a new one).
    bool closing_films_seen = false;
    int closing_films_episode = -1; // the episode whose closing films were seen last
    int checkpoint_seen = -1;   // the furthest checkpoint seen, counted over all episodes (-1: none yet)
    int days_at_leaving = -1;   // the shop days played when the street was left for the shop (-1: it was not)
    float street_seconds_since_progress = 0.0f; // unscaled seconds on the street since the last checkpoint
    std::set<std::string> stages_asked; // companion stages whose tag was touched ("Javad/1")

    static Story_Record& Run() {
        static Story_Record r;
        return r;
    }
};

} // namespace game
