#pragma once
// What the shop days of this run came to, for the run's report.
#include <vector>

namespace game {

struct Market_Record final {
    int days_played = 0;
    int customers_served = 0;
    int customers_lost = 0;
    std::vector<int> day_results; // the total of each day's game-over page
    std::vector<int> day_customers_served; // per day, in the order of day_results
    std::vector<int> day_customers_lost;
    int tutorials_played = 0;
    double tutorial_seconds = 0.0; // game time from the shop's opening to the guided day's end

    // A day's game-over page: its total, and the customers since the last day ended.
    void CloseDay(int total) {
        day_results.push_back(total);
        int served = 0;
        int lost = 0;
        for (const int n : day_customers_served) served += n;
        for (const int n : day_customers_lost) lost += n;
        day_customers_served.push_back(customers_served - served);
        day_customers_lost.push_back(customers_lost - lost);
    }

    // The run's record (process-wide; the shop scene adds to it).
    static Market_Record& Run() {
        static Market_Record r;
        return r;
    }
};

} // namespace game
