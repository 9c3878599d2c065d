#pragma once
// What the shop days of this run came to, for the run's report.
#include <vector>

namespace game {

struct Market_Record final {
    int days_played = 0;
    int customers_served = 0;
    int customers_lost = 0;
    std::vector<int> day_results; // the total of each day's game-over page
    int tutorials_played = 0;
    double tutorial_seconds = 0.0; // game time from the shop's opening to the guided day's end

    // The run's record (process-wide; the shop scene adds to it).
    static Market_Record& Run() {
        static Market_Record r;
        return r;
    }
};

} // namespace game
