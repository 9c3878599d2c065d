#pragma once
// The preferences store's file, the one format of every platform's store: a
// file written by the desktop game opens in the browser's and back. A SQLite
// database with one table, marked as ours in its header.
#include <cstdint>
#include <string_view>

namespace eng::prefsfile {

// The header's application id ("BzPr") marks the file as ours; its user
// version is the format version.
inline constexpr int64_t applicationId = 0x427A5072;
inline constexpr int64_t formatVersion = 1;

// STRICT + ANY keeps every value exactly as bound (no affinity conversions), so
// the storage class is the value's type: INTEGER int32, REAL float, TEXT string.
// NaN can't be stored as REAL (SQLite turns it into NULL), so NULL is float NaN.
// No CHECK on the value: it would give every upsert a statement journal
// (measured: about three times the cost of a set); reads validate instead.
// The table and both marks are made in one transaction, so a file is either
// empty or a whole store.
inline constexpr char createSql[] =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs ("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  value ANY"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA application_id=1115312242;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(applicationId == 1115312242 &&
              std::string_view(createSql).find("PRAGMA application_id=1115312242;") != std::string_view::npos);
static_assert(formatVersion == 1 && std::string_view(createSql).find("PRAGMA user_version=1;") != std::string_view::npos);

} // namespace eng::prefsfile
