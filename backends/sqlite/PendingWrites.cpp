/*
 * Merges runs of preference changes and replays them onto a store.
 */
#include "backends/sqlite/PendingWrites.h"

namespace eng {

void PendingWrites::then(PendingWrites later) {
    // A later clear undoes everything recorded here, so the later run replaces it whole.
    if (later.m_clearFirst) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, op] : later.m_ops) m_ops.insert_or_assign(key, std::move(op));
}

void PendingWrites::applyTo(IPrefsStore& store) const {
    // The clear goes first: the ops were all made after it.
    if (m_clearFirst) store.deleteAll();
    for (const auto& [key, op] : m_ops) {
        if (!op) store.deleteKey(key);
        else if (const auto* i = std::get_if<int32_t>(&*op)) store.setInt(key, *i);
        else if (const auto* f = std::get_if<float>(&*op)) store.setFloat(key, *f);
        else store.setString(key, std::get<std::string>(*op));
    }
}

} // namespace eng
