#pragma once
// How demanding the shop's customers are, by day (market/Pace): their patience
// (seconds before they leave, some for each good asked for) and their walking
// speed. A new shopkeeper's first days are gentler: each of the first days
// scales the patience up and the walk down, then the plain values hold.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace game {

struct Market_Pace final {
    static constexpr const char* ResourcePath = "market/Pace";

    struct Day {
        float Patience = 1.0f; // times the patience below
        float Walk = 1.0f;     // times the walking speed below
    };

    float MinPatience = 14.0f; // seconds, drawn between the two for each customer
    float MaxPatience = 20.0f;
    float PatiencePerGood = 6.0f;
    float WrongPenalty = 0.25f; // share of the patience a wrong bag costs
    float WalkSpeed = 4.0f;
    std::vector<Day> FirstDays; // the shop's day 1, 2, ...

    // `day` counts from 1; any day past the list plays at the plain values.
    [[nodiscard]] Day ForDay(int day) const;

    // Every problem is logged with the file and the field; a file that can't
    // be read gives the plain values and no gentle days.
    [[nodiscard]] static Market_Pace Load(const std::string& resourcePath = ResourcePath);
    [[nodiscard]] static Market_Pace Parse(const eng::JsonReader& r);
};

} // namespace game
