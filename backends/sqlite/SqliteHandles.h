#pragma once
// Owning handles for SQLite connections and statements, so no path can leak one.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sqlite {

struct DbCloser final {
    void operator()(sqlite3* db) const noexcept;
};
struct StmtFinalizer final {
    void operator()(sqlite3_stmt* stmt) const noexcept;
};

using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a statement (and drops its bindings) when the scope ends, so a
// statement shared across calls never keeps a read transaction open.
class StmtReset final {
public:
    explicit StmtReset(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StmtReset();
    StmtReset(const StmtReset&) = delete;
    StmtReset& operator=(const StmtReset&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// The connection's last error message, or the generic text of `rc` without one.
[[nodiscard]] std::string errorText(sqlite3* db, int rc);

} // namespace eng::sqlite
