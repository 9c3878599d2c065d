#pragma once
// The small file beside the store that holds changes the store could not write
// into its database before the game ended (or while it could not). The next
// start writes them in before anything else reads the store.
//
// Text with length-prefixed keys and strings (any bytes survive), floats by
// their bits (NaN and -0 survive), and a last line with the number of changes
// and a checksum of everything before it, so a cut or altered file is told
// from a good one.
#include "backends/sqlite/PendingWrites.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// "<store file>.pending"
[[nodiscard]] std::filesystem::path journalPathFor(const std::filesystem::path& storeFile);

[[nodiscard]] std::string encodeJournal(const PendingWrites& writes);
// Nullopt with `error` saying where and what when `bytes` is not a whole journal.
[[nodiscard]] std::optional<PendingWrites> parseJournal(std::string_view bytes, std::string& error);

// Writes `bytes` to "<file>.tmp", syncs it, renames it over `file` and syncs
// the folder: a reader sees the old file or the whole new one, never a part.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Room set aside beside the store ("<store file>.pending.reserve") so the
// journal can still be written when the disk is full: a full disk is when it
// is needed most. Made (or topped up) while there is space.
inline constexpr std::size_t journalReserveBytes = 64 * 1024;
[[nodiscard]] std::filesystem::path journalReservePathFor(const std::filesystem::path& storeFile);
[[nodiscard]] bool reserveJournalSpace(const std::filesystem::path& storeFile, std::string& error);

// The store's journal, written atomically; when there is no space for it, into
// the room set aside (used up then; `usedReserve` tells).
[[nodiscard]] bool writeJournal(const std::filesystem::path& storeFile, const PendingWrites& writes, std::string& error,
                                bool* usedReserve = nullptr);

} // namespace eng
