#pragma once
// The key-value preferences store: ints, floats and strings under string keys.
// Every get reads the store and every set writes it at once; nothing is cached
// by callers. A get returns what the last set of its key set, even while the
// store can't write to its file. A value stored as one type and read as another
// reads as the default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry final {
    std::string key;
    PrefValue value;
};

// Changes stored as one: a store stopped at any moment (a kill, a power cut
// that spares the file) holds all of them or none. A payment and what it pays
// for go in one unit, so neither can be kept without the other. Later changes
// of the same key win.
struct PrefChange final {
    std::string key;
    std::optional<PrefValue> value; // nullopt deletes the key
};

class PrefsUnit final {
public:
    PrefsUnit& setInt(const std::string& key, int32_t v) { return put(key, PrefValue(v)); }
    PrefsUnit& setFloat(const std::string& key, float v) { return put(key, PrefValue(v)); }
    PrefsUnit& setString(const std::string& key, const std::string& v) { return put(key, PrefValue(v)); }
    PrefsUnit& deleteKey(const std::string& key) { return put(key, std::nullopt); }
    // Appends `later`'s changes after these.
    PrefsUnit& add(const PrefsUnit& later);
    [[nodiscard]] bool empty() const { return m_changes.empty(); }
    [[nodiscard]] const std::vector<PrefChange>& changes() const { return m_changes; }

private:
    PrefsUnit& put(const std::string& key, std::optional<PrefValue> v);
    std::vector<PrefChange> m_changes;
};

// What the player needs to know about where their progress goes.
enum class PrefsStatus {
    Saving,      // every set reaches the store's file
    NotSavingNow, // the file refuses writes for now; they are kept and retried
    MemoryOnly,  // no file could be used at start: nothing of this run is kept
};

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    [[nodiscard]] virtual int32_t getInt(const std::string& key, int32_t def = 0) = 0;
    [[nodiscard]] virtual float getFloat(const std::string& key, float def = 0.0f) = 0;
    [[nodiscard]] virtual std::string getString(const std::string& key, const std::string& def = {}) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual bool hasKey(const std::string& key) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Every change of `unit`, all or nothing (see PrefsUnit); reads see them all at once.
    virtual void commit(const PrefsUnit& unit) = 0;
    // Every entry, sorted by key (for --dump-prefs and tests).
    [[nodiscard]] virtual std::vector<PrefEntry> entries() = 0;
    // Cheap enough to ask every frame.
    [[nodiscard]] virtual PrefsStatus status() { return PrefsStatus::Saving; }
};

// In-memory store: for tests, and the fallback (MemoryOnly) when the game's
// store can't be used.
class MemoryPrefsStore final : public IPrefsStore {
public:
    explicit MemoryPrefsStore(PrefsStatus status = PrefsStatus::Saving) : m_status(status) {}
    int32_t getInt(const std::string& key, int32_t def = 0) override;
    float getFloat(const std::string& key, float def = 0.0f) override;
    std::string getString(const std::string& key, const std::string& def = {}) override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void commit(const PrefsUnit& unit) override;
    std::vector<PrefEntry> entries() override;
    PrefsStatus status() override { return m_status; }

private:
    PrefsStatus m_status;
    std::vector<PrefEntry> m_entries; // kept sorted by key
    PrefEntry* find(const std::string& key);
    void put(const std::string& key, PrefValue v);
};

// Static facade over the store the running engine uses (the preferences store of
// the platform). Falls back to a process-wide in-memory store when none is set.
class PlayerPrefs final {
public:
    static void setStore(std::shared_ptr<IPrefsStore> store);
    [[nodiscard]] static IPrefsStore& store();

    static int32_t GetInt(const std::string& key, int32_t def = 0) { return store().getInt(key, def); }
    static float GetFloat(const std::string& key, float def = 0.0f) { return store().getFloat(key, def); }
    static std::string GetString(const std::string& key, const std::string& def = {}) { return store().getString(key, def); }
    static void SetInt(const std::string& key, int32_t v) { store().setInt(key, v); }
    static void SetFloat(const std::string& key, float v) { store().setFloat(key, v); }
    static void SetString(const std::string& key, const std::string& v) { store().setString(key, v); }
    static bool HasKey(const std::string& key) { return store().hasKey(key); }
    static void DeleteKey(const std::string& key) { store().deleteKey(key); }
    static void DeleteAll() { store().deleteAll(); }
    static void Commit(const PrefsUnit& unit) { store().commit(unit); }
    static PrefsStatus Status() { return store().status(); }
};

// JSON object of every entry, keys sorted: {"Coin": 1000, "Name": "x", "Vol": 0.5}.
[[nodiscard]] std::string prefsToJson(const std::vector<PrefEntry>& entries);

} // namespace eng
