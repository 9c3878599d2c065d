#pragma once
// The preferences store's file, the one format of every platform's store: a
// file written by the desktop game opens in the browser's and back. A SQLite
// database with one table, marked as ours in its header.
#include <cstddef>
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

namespace detail {
// A plain loop: string_view::find is not a constant expression under GCC's
// undefined-behaviour sanitizer.
constexpr bool holds(std::string_view text, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && text[i + k] == part[k]) ++k;
        if (k == part.size()) return true;
    }
    return false;
}
inline constexpr std::string_view createText{createSql, sizeof createSql - 1};
} // namespace detail
// The marks in the schema text are the constants above.
static_assert(applicationId == 1115312242 && detail::holds(detail::createText, "PRAGMA application_id=1115312242;"));
static_assert(formatVersion == 1 && detail::holds(detail::createText, "PRAGMA user_version=1;"));

} // namespace eng::prefsfile
