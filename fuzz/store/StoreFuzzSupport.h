#pragma once
// A scratch folder per fuzzing process (in memory when /dev/shm exists: the
// store syncs on close) and the reads a player's session makes of a store.
#include <unistd.h>

#include <filesystem>

#include "backends/sqlite/SqlitePrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

inline std::filesystem::path scratchFolder(const char* name) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path();
    return base / (std::string(name) + "_" + std::to_string(::getpid()));
}

inline void freshFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    check(!ec);
}

// Every entry read back through every getter: whatever the file holds, reads
// answer a value of the asked type or the default.
inline void readEverything(eng::IPrefsStore& store) {
    for (const eng::PrefEntry& e : store.entries()) {
        check(store.hasKey(e.key));
        (void)store.getInt(e.key, 7);
        (void)store.getFloat(e.key, 7.0f);
        (void)store.getString(e.key, "seven");
    }
    (void)store.getInt("-Coin");
    store.setInt("fuzz", 1);
    store.setString("fuzz text", "\xD8\xA8");
}

} // namespace fuzz
