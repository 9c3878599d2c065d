#pragma once
// The preferences store the game runs on: one SQLite file in WAL mode, with
// every value also kept in memory.
//
// Reads never touch the file: the store loads it whole when it opens and
// keeps every value set since, so a get returns what was set even when the
// file refuses writes (another process holding its write lock, a full disk,
// an IO error). Changes made by others to the file while the game runs are
// not seen.
//
// Writes: a set goes straight into the file on the calling thread when the
// file takes it at once (no busy wait: the write lock is tried, never waited
// for). When it doesn't, the change is kept and a background thread retries
// until the file takes it or the store is closed; until then every later
// change waits behind it, so the file always sees the changes in order. While
// changes wait, the thread keeps them in a journal beside the store
// (journalPathFor), written atomically, into room set aside for it when the
// disk is full (journalReservePathFor); closing writes what is still waiting
// there, and the next open writes the journal into the file before anything
// else.
//
// Acknowledged: a change is acknowledged once it is in the database file or in
// the journal (writesAcknowledged()); a process killed at any moment loses no
// acknowledged change. With a healthy file every set is acknowledged when it
// returns. Commits run with synchronous=NORMAL, so a power cut or OS crash may
// still lose the last sets (never the file's consistency).
//
// Frame cost: the writer never checkpoints (auto-checkpoint is off); a
// WalCheckpointer thread with its own connection does PASSIVE checkpoints.
// Destroying the store folds the rest of the log in (with fsyncs), and may make
// a last attempt at waiting changes, on the calling thread: do it at exit, not
// inside a frame.
//
// Not thread-safe: use it from the thread that owns the game loop.
#include "backends/sqlite/PendingWrites.h"
#include "backends/sqlite/SqliteHandles.h"
#include "backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

    // Opens `file`, creating it when missing, then writes in the journal left
    // beside it. A damaged or foreign file is logged, moved aside (see
    // moveDamagedAside) and replaced by a fresh store. A file that is fine but
    // can't be used now (unreadable, read-only, locked by another process,
    // written by a newer version) is left exactly as it is and the open fails.
    // `checkpointPages`: log size that wakes the checkpointer (tests make it small).
    [[nodiscard]] static OpenResult open(const std::filesystem::path& file,
                                         int checkpointPages = WalCheckpointer::defaultRequestPages);

    // open(), or an in-memory store (status MemoryOnly) with the reason logged
    // when it fails, so the game still runs (its changes are then lost at exit).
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
    // One transaction; when the file refuses it, one change waiting (and in
    // the journal) as a whole.
    void commit(const PrefsUnit& unit) override;
    std::vector<PrefEntry> entries() override;
    // NotSavingNow while changes wait for the file (from the first failed
    // retry on); also passes on to the log what the background thread has to say.
    PrefsStatus status() override;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] const std::filesystem::path& journalPath() const { return m_journalPath; }
    // Background checkpoints run so far (zero when the checkpointer could not start).
    [[nodiscard]] uint64_t checkpointsRun() const;
    // Changes (sets, deletes) made through this store so far, and how many of
    // the first of them are acknowledged (in the file or the journal).
    [[nodiscard]] uint64_t writesMade() const;
    [[nodiscard]] uint64_t writesAcknowledged() const { return m_acknowledged.load(std::memory_order_acquire); }
    // For kill tests: the process kills itself (SIGKILL) right after the n-th
    // transaction of this store reaches the file (a set, a unit, a batch that
    // had waited), from whichever thread makes it; 0 never.
    void killAfterCommits(uint64_t n);

private:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] bool prepareAll();
    [[nodiscard]] bool loadAll();
    void takeJournal();
    [[nodiscard]] std::optional<PrefValue> decode(sqlite3_stmt* stmt, int column, const std::string& key);
    // One change: into memory, then into the file or behind the waiting ones.
    void change(const std::string& key, const std::optional<PrefValue>& value);
    void changeAll();
    [[nodiscard]] int writeOne(const std::string& key, const std::optional<PrefValue>& value);
    [[nodiscard]] bool commitBatch(const PendingWrites& writes, int busyMs, std::string& error);
    void noteCommit();
    void defer(const std::function<void(PendingWrites&)>& add, const std::string& why);
    void startCheckpointer(int checkpointPages);
    void startWriter();
    void writerLoop();
    [[nodiscard]] bool journalNow(std::unique_lock<std::mutex>& lock);
    void finishWaiting();
    void say(LogLevel level, std::string text); // from the writer thread
    void passOnMessages();

    std::filesystem::path m_path;
    std::filesystem::path m_journalPath;
    sqlite::Db m_db;
    sqlite::Stmt m_set;
    sqlite::Stmt m_delete;
    sqlite::Stmt m_deleteAll;
    sqlite::Stmt m_entries;
    MemoryPrefsStore m_values; // the truth for every read

    // Shared with the writer thread, under m_mutex. While m_waiting is set the
    // connection belongs to the writer thread; otherwise to the owner's.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_waiting = false;
    bool m_stop = false;
    PendingWrites m_pending;
    uint64_t m_made = 0;
    bool m_journalOnDisk = false;
    uint64_t m_journaledMade = 0; // m_made when the journal on disk was written
    bool m_failingToJournal = false;
    bool m_reportedFailure = false;
    Clock::time_point m_nextCommit{};
    Clock::time_point m_nextJournal{};
    std::chrono::milliseconds m_backoff{0};
    std::vector<LogLine> m_messages;
    std::atomic<uint64_t> m_acknowledged{0};
    std::atomic<PrefsStatus> m_status{PrefsStatus::Saving};
    std::atomic<uint64_t> m_commits{0};
    std::atomic<uint64_t> m_killAfter{0};

    std::thread m_writer;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // after m_db: must stop before the connection closes
};

} // namespace eng
