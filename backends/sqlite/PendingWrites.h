#pragma once
// Changes to the preferences that have not reached the store's file yet, as
// the net effect of a run of sets and deletes: "clear everything first" and
// then the last value (or deletion) of each key.
#include "engine/prefs/Prefs.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace eng {

class PendingWrites final {
public:
    using Ops = std::map<std::string, std::optional<PrefValue>>; // nullopt deletes the key

    void set(const std::string& key, PrefValue value) { m_ops.insert_or_assign(key, std::move(value)); }
    void erase(const std::string& key) { m_ops.insert_or_assign(key, std::nullopt); }
    void clearAll() {
        m_clearFirst = true;
        m_ops.clear();
    }
    // Appends `later`, which happened after everything here.
    void then(PendingWrites later);
    // Plays these changes onto `store`.
    void applyTo(IPrefsStore& store) const;

    [[nodiscard]] bool empty() const { return !m_clearFirst && m_ops.empty(); }
    [[nodiscard]] bool clearsFirst() const { return m_clearFirst; }
    [[nodiscard]] const Ops& ops() const { return m_ops; }
    // Net changes: one a key, and one for a clear.
    [[nodiscard]] std::size_t size() const { return m_ops.size() + (m_clearFirst ? 1 : 0); }

private:
    bool m_clearFirst = false;
    Ops m_ops;
};

} // namespace eng
