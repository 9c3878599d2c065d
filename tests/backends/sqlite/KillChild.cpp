// Opens the store named on the command line and writes prefs_kill::writeFor(trial, 0, 1, ...)
// until killed, printing each index (and the checkpoints run so far) to stdout
// only once the store acknowledges the write (it is in the file or the
// journal); the next write waits for that, so at most one is in flight.
// Prints "ready" once the store is open ("damaged" if it had to start afresh);
// exits 2 when it can't open the store.
#include "KillPlan.h"
#include "backends/sqlite/SqlitePrefsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

bool say(const std::string& line) {
    const std::string out = line + "\n";
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store file> <trial>\n", argv[0]);
        return 2;
    }
    const auto trial = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    // A tiny checkpoint threshold keeps the background checkpointer busy, so
    // kills also land in the middle of checkpoints.
    auto r = eng::SqlitePrefsStore::open(argv[1], prefs_kill::checkpointPages);
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 2;
    }
    if (!say(r.damagedCopy ? "damaged" : "ready")) return 3;
    for (uint64_t i = 0; i < prefs_kill::maxWrites; ++i) {
        prefs_kill::apply(*r.store, prefs_kill::writeFor(trial, i));
        while (r.store->writesAcknowledged() < r.store->writesMade()) ::usleep(200);
        if (!say(std::to_string(i) + " " + std::to_string(r.store->checkpointsRun()))) return 3;
    }
    return 0;
}
