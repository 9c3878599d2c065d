#pragma once
// The sequence of writes the kill-test child makes, so the parent can tell
// from an acknowledged index alone which key got which value.
#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace prefs_kill {

inline constexpr int keyCount = 24;
inline constexpr uint64_t maxWrites = 50'000;
inline constexpr int checkpointPages = 8;

// Every fifth write is a unit: the same int into each of these keys, at once.
inline constexpr int unitKeys = 4;
inline std::string unitKey(int k) { return "unit " + std::to_string(k); }

struct Write final {
    std::string key;
    std::optional<eng::PrefValue> value; // nullopt: the key is deleted
    bool unit = false;                   // `value` into every unitKey() instead of `key`
};

inline Write writeFor(uint32_t trial, uint64_t i) {
    Write w;
    if (i % 5 == 4) {
        w.key = unitKey(0);
        w.value = static_cast<int32_t>(trial * 100'003u + i);
        w.unit = true;
        return w;
    }
    w.key = "key " + std::to_string(i % keyCount) + " 'کلید'";
    const uint64_t mix = (i * 7 + trial) % 10;
    if (mix < 3) {
        w.value = static_cast<int32_t>(trial * 100'003u + i);
    } else if (mix < 6) {
        w.value = static_cast<float>(i % 100'000) + 0.25f * static_cast<float>(trial % 4);
    } else if (mix < 9) {
        // Values of varying length make the log grow, so checkpoints happen mid-trial.
        w.value = "t" + std::to_string(trial) + ":" + std::to_string(i) + " \"" + std::string((i % 40) * 150, '#') + "\"";
    }
    return w;
}

inline void apply(eng::IPrefsStore& store, const Write& w) {
    if (w.unit) {
        eng::PrefsUnit u;
        for (int k = 0; k < unitKeys; ++k) u.setInt(unitKey(k), std::get<int32_t>(*w.value));
        store.commit(u);
    } else if (!w.value) {
        store.deleteKey(w.key);
    } else if (const auto* n = std::get_if<int32_t>(&*w.value)) {
        store.setInt(w.key, *n);
    } else if (const auto* f = std::get_if<float>(&*w.value)) {
        store.setFloat(w.key, *f);
    } else {
        store.setString(w.key, std::get<std::string>(*w.value));
    }
}

} // namespace prefs_kill
