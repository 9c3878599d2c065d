#pragma once
// The preferences store of the web build: the same SQLite file as the desktop
// store (same table, same format marks), kept in the browser's IndexedDB.
//
// The page mounts IDBFS on the data folder and loads it before the game
// starts. Each set commits to the file at once (in Emscripten's in-memory file
// system: no threads, no waiting), then asks the page to copy the folder into
// IndexedDB. Copies are coalesced: sets made while one copy runs go in the
// next, so a frame of many sets costs one copy. A set is acknowledged once the
// copy that followed it has finished (writesAcknowledged); the page copies once
// more when it is hidden or closed.
//
// No write-ahead log: it needs shared memory, which the browser's file system
// does not give; a rollback journal is as safe for one connection.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace web {

class WebPrefsStore final : public eng::IPrefsStore {
public:
    // Opens (or creates) `file`. A file that is damaged or not ours is moved
    // aside as "<file>.damaged" and a fresh store is made; null with `error`
    // when no store can be made.
    [[nodiscard]] static std::unique_ptr<WebPrefsStore> open(const std::filesystem::path& file, std::string& error);
    // open(), or an in-memory store (MemoryOnly) with the reason logged.
    [[nodiscard]] static std::shared_ptr<eng::IPrefsStore> openOrMemory(const std::filesystem::path& file);
    ~WebPrefsStore() override;
    WebPrefsStore(const WebPrefsStore&) = delete;
    WebPrefsStore& operator=(const WebPrefsStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) override { return m_values.getInt(key, def); }
    float getFloat(const std::string& key, float def = 0.0f) override { return m_values.getFloat(key, def); }
    std::string getString(const std::string& key, const std::string& def = {}) override {
        return m_values.getString(key, def);
    }
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override { return m_values.hasKey(key); }
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    // One SQLite transaction, then one copy into IndexedDB: all of the unit or none of it.
    void commit(const eng::PrefsUnit& unit) override;
    std::vector<eng::PrefEntry> entries() override { return m_values.entries(); }
    eng::PrefsStatus status() override { return m_status; }

    [[nodiscard]] uint64_t writesMade() const { return m_made; }
    [[nodiscard]] static uint64_t writesAcknowledged();

private:
    WebPrefsStore(std::filesystem::path file, sqlite3* db);
    [[nodiscard]] bool prepare();
    [[nodiscard]] bool load();
    void write(const std::string& key, const eng::PrefValue* value);
    [[nodiscard]] int step(const std::string& key, const eng::PrefValue* value);
    void failed(const std::string& what);
    void committed();

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    eng::MemoryPrefsStore m_values;
    eng::PrefsStatus m_status = eng::PrefsStatus::Saving;
    uint64_t m_made = 0;
    bool m_reported = false;
};

} // namespace web
