#pragma once
// A map that forgets its least recently used entries once it holds more than
// `maxEntries` entries or more than `maxCost` in total (cost is the caller's
// measure, e.g. pixels of a texture). The entry just added is never evicted.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace sdl {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache final {
public:
    LruCache(std::size_t maxEntries, std::size_t maxCost) : m_maxEntries(maxEntries), m_maxCost(maxCost) {}

    // The value for the key (now the most recently used), or nullptr.
    [[nodiscard]] Value* get(const Key& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->value;
    }

    Value& put(const Key& key, Value value, std::size_t cost = 1) {
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_cost -= it->second->cost;
            m_order.erase(it->second);
            m_index.erase(it);
        }
        m_order.push_front(Entry{key, std::move(value), cost});
        m_index.emplace(key, m_order.begin());
        m_cost += cost;
        while (m_order.size() > 1 && (m_order.size() > m_maxEntries || m_cost > m_maxCost)) {
            Entry& last = m_order.back();
            m_cost -= last.cost;
            m_index.erase(last.key);
            m_order.pop_back();
        }
        return m_order.front().value;
    }

    [[nodiscard]] std::size_t size() const { return m_order.size(); }
    [[nodiscard]] std::size_t cost() const { return m_cost; }
    [[nodiscard]] bool contains(const Key& key) const { return m_index.count(key) > 0; }
    void clear() {
        m_index.clear();
        m_order.clear();
        m_cost = 0;
    }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t m_maxEntries;
    std::size_t m_maxCost;
    std::size_t m_cost = 0;
    std::list<Entry> m_order; // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> m_index;
};

} // namespace sdl
