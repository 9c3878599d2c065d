#pragma once
// The preferences store the game runs on: one SQLite file in WAL mode.
//
// Durability: commits run with synchronous=NORMAL, so a set that has returned
// is in the log in the OS page cache and survives the process being killed at
// any moment. A power cut or OS crash may lose the last sets (never the file's
// consistency); paying an fsync per set inside a frame is not worth that.
//
// Frame cost: the writer never checkpoints (auto-checkpoint is off); a
// WalCheckpointer thread with its own connection does PASSIVE checkpoints.
// Destroying the store folds the rest of the log in (with fsyncs) on the
// calling thread: do it at exit, not inside a frame.
//
// Not thread-safe: use it from the thread that owns the game loop.
#include "backends/sqlite/SqliteHandles.h"
#include "backends/sqlite/WalCheckpointer.h"
#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SqlitePrefsStore final : public IPrefsStore {
    struct Token final {};

public:
    struct OpenResult final {
        std::unique_ptr<SqlitePrefsStore> store; // null when the store can't be opened
        std::string error;                       // why, when `store` is null
        // Where a damaged file found at the path was kept (a fresh store was then made).
        std::optional<std::filesystem::path> damagedCopy;
        [[nodiscard]] bool ok() const { return store != nullptr; }
    };

    // Opens `file`, creating it when missing. A damaged, unreadable or foreign
    // file is logged, moved aside (see moveDamagedAside) and replaced by a fresh
    // store. Fails only when no store can be made there at all.
    // `checkpointPages`: log size that wakes the checkpointer (tests make it small).
    [[nodiscard]] static OpenResult open(const std::filesystem::path& file,
                                         int checkpointPages = WalCheckpointer::defaultRequestPages);

    // open(), or an in-memory store with the reason logged when it fails, so the
    // game still runs (its changes are then lost at exit).
    [[nodiscard]] static std::shared_ptr<IPrefsStore> openOrMemory(const std::filesystem::path& file);
    // openOrMemory() on "<dataDir>/prefs.sqlite"; in memory when there is no data folder.
    [[nodiscard]] static std::shared_ptr<IPrefsStore> openInDataDir(const std::optional<std::filesystem::path>& dataDir);

    SqlitePrefsStore(Token, std::filesystem::path file, sqlite::Db db);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) override;
    float getFloat(const std::string& key, float def = 0.0f) override;
    std::string getString(const std::string& key, const std::string& def = {}) override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<PrefEntry> entries() override;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    // Background checkpoints run so far (zero when the checkpointer could not start).
    [[nodiscard]] uint64_t checkpointsRun() const;

private:
    [[nodiscard]] bool prepareAll();
    [[nodiscard]] std::optional<PrefValue> read(const std::string& key);
    [[nodiscard]] std::optional<PrefValue> decode(sqlite3_stmt* stmt, int column, const std::string& key);
    void write(const std::string& key, const PrefValue& value);
    void runKeyed(sqlite3_stmt* stmt, const std::string& key, const char* what);
    void finishWrite(int rc, const std::string& key, const char* what);
    void startCheckpointer(int checkpointPages);

    std::filesystem::path m_path;
    sqlite::Db m_db;
    sqlite::Stmt m_get;
    sqlite::Stmt m_set;
    sqlite::Stmt m_has;
    sqlite::Stmt m_delete;
    sqlite::Stmt m_deleteAll;
    sqlite::Stmt m_entries;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // after m_db: must stop before the connection closes
};

} // namespace eng
