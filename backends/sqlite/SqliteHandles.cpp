/*
 * Frees SQLite objects for their owning handles and puts result codes into words.
 */
#include "backends/sqlite/SqliteHandles.h"

#include <sqlite3.h>

namespace eng::sqlite {

// With statements still open, close_v2 puts off the real close until the last is finalized.
void DbCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

StmtReset::~StmtReset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string errorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

} // namespace eng::sqlite
