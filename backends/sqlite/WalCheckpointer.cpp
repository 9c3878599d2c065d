#include "backends/sqlite/WalCheckpointer.h"

#include <sqlite3.h>

namespace eng {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::filesystem::path& file, int requestPages,
                                                        std::string& error) {
    if (sqlite3_threadsafe() == 0) {
        error = "this SQLite library is built without thread support";
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::Db db(raw);
    if (rc != SQLITE_OK) {
        error = sqlite::errorText(db.get(), rc);
        return nullptr;
    }
    // A checkpoint syncs the log before copying it and the database after; the
    // writer's NORMAL setting is what keeps commits themselves free of fsync.
    sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return std::make_unique<WalCheckpointer>(std::move(db), requestPages);
}

WalCheckpointer::WalCheckpointer(sqlite::Db db, int requestPages)
    : m_db(std::move(db)), m_requestPages(requestPages), m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::request() {
    {
        std::lock_guard lock(m_mutex);
        if (m_requested) return;
        m_requested = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_requested || m_stop; });
        if (m_stop) return;
        m_requested = false;
        lock.unlock();
        // PASSIVE never waits on the writer or readers: it copies what it can
        // and the next request picks up the rest. Runs back to back while
        // requests keep coming, on purpose: the log is only reused once a
        // checkpoint has copied all of it, and many small checkpoints stall the
        // writer less than one large one (measured; a rest between them let
        // the log grow for good at a set per millisecond).
        const int rc = sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            int expected = 0;
            m_failure.compare_exchange_strong(expected, rc, std::memory_order_relaxed);
        }
        m_runs.fetch_add(1, std::memory_order_relaxed);
        lock.lock();
    }
}

} // namespace eng
