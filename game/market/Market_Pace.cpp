/*
 * Reads the customers' pace from JSON and answers the factors for a given day. Load runs Parse
 * through Resources and falls back to a default Market_Pace when the result is not ok; ForDay then
 * looks the day up in FirstDays.
 */
#include "game/market/Market_Pace.h"

#include "engine/core/Log.h"

namespace game {

namespace {
float positive(const eng::JsonReader& r, const std::string& key, float fallback) {
    const float v = r.f32(key, fallback);
    // Written as a negation so that NaN fails too. The caller gets the fallback, so Parse carries
    // on and can report further bad fields in the same pass.
    if (!(v > 0.0f)) {
        r.failField(key, "must be a number above 0");
        return fallback;
    }
    return v;
}
} // namespace

Market_Pace::Day Market_Pace::ForDay(int day) const {
    // With 3 entries, day 1 reads index 0 and day 3 index 2; day 0 and day 4 get a default Day,
    // whose factors are both 1.
    if (day < 1 || static_cast<std::size_t>(day) > FirstDays.size()) return {};
    return FirstDays[static_cast<std::size_t>(day - 1)];
}

Market_Pace Market_Pace::Load(const std::string& resourcePath) {
    auto result = eng::Resources::load<Market_Pace>(resourcePath, &Market_Pace::Parse);
    if (!result.ok()) {
        eng::Log::error(resourcePath + ": the customers' pace is unusable; every day plays at the plain values");
        return {};
    }
    return std::move(*result.value);
}

Market_Pace Market_Pace::Parse(const eng::JsonReader& r) {
    Market_Pace p;
    if (!r.isObject()) {
        r.fail("expected an object with the fields \"Patience\", \"WalkSpeed\" and \"FirstDays\"");
        return p;
    }
    const eng::JsonReader patience = r.child("Patience");
    p.MinPatience = positive(patience, "Min", p.MinPatience);
    p.MaxPatience = positive(patience, "Max", p.MaxPatience);
    if (p.MaxPatience < p.MinPatience) patience.failField("Max", "must be at least Min");
    p.PatiencePerGood = positive(patience, "PerGood", p.PatiencePerGood);
    p.WrongPenalty = patience.f32("WrongPenalty", p.WrongPenalty);
    if (p.WrongPenalty < 0.0f || p.WrongPenalty > 1.0f) patience.failField("WrongPenalty", "must be between 0 and 1");
    p.WalkSpeed = positive(r, "WalkSpeed", p.WalkSpeed);
    for (const eng::JsonReader& d : r.array("FirstDays")) {
        Day day;
        day.Patience = positive(d, "Patience", 1.0f);
        day.Walk = positive(d, "Walk", 1.0f);
        p.FirstDays.push_back(day);
    }
    return p;
}

} // namespace game
