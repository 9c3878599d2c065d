#pragma once
// Copies the write-ahead log back into the database file on a thread of its
// own, so the thread that writes preferences never pays for a checkpoint (and
// its fsyncs) inside a frame. The writing connection turns SQLite's own
// auto-checkpoint off and calls request() from its commit hook once the log
// has grown past a threshold.
//
// SQLite only reuses the log from its start once a checkpoint has copied all
// of it, so during an unbroken run of sets (thousands back to back) the log
// keeps growing (about 4 KiB a set); the first pause longer than a checkpoint
// lets it be reused, and closing the store removes it.
#include "backends/sqlite/SqliteHandles.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class WalCheckpointer final {
public:
    // Log size (in pages) from which the writer asks for a checkpoint by default.
    static constexpr int defaultRequestPages = 256;

    // Opens a second connection on `file` (already a WAL database) and starts
    // the thread. Null with `error` set when the connection can't be opened.
    [[nodiscard]] static std::unique_ptr<WalCheckpointer> start(const std::filesystem::path& file, int requestPages,
                                                                std::string& error);

    WalCheckpointer(sqlite::Db db, int requestPages);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Cheap and non-blocking apart from a short mutex: safe inside a commit hook.
    void request();
    [[nodiscard]] int requestPages() const { return m_requestPages; }

    // The first checkpoint failure since the last call (SQLITE_OK when none).
    // The thread never logs itself: the log belongs to the main thread.
    [[nodiscard]] int takeFailure() { return m_failure.exchange(0, std::memory_order_relaxed); }
    [[nodiscard]] uint64_t checkpointsRun() const { return m_runs.load(std::memory_order_relaxed); }

private:
    void run();

    sqlite::Db m_db;
    int m_requestPages;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stop = false;
    std::atomic<int> m_failure{0};
    std::atomic<uint64_t> m_runs{0};
    std::thread m_thread; // last: starts after every other member exists
};

} // namespace eng
