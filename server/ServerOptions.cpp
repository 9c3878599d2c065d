/*
 * Turns the argument words into a ServerOptions in one pass from left to right, taking a flag's
 * value from the word after it. The first bad word stops the pass and leaves its message in error,
 * with the options read before it already filled in. The word admin ends flag parsing, since all
 * that follows belongs to the admin command. Numeric flags share one strict range check, so a bad
 * number leaves the default in place.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

namespace {
// Succeeds when the whole string is a decimal number from lo to hi, both included. from_chars
// stops at the first character it cannot use, so comparing p with the end rejects '80x'; an empty
// string or a value too big for int fails through ec. out is written on success only.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
} // namespace

ServerParse parseServerOptions(const std::vector<std::string>& args) {
    ServerParse r;
    ServerOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then lands on the next flag. The next word
        // is taken whatever it looks like: '--host --quiet' makes '--quiet' the host.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--host") {
            if (!value(o.host)) return r;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--postgres") {
            // Goes through v because the lambda writes to a plain string, while postgres is an
            // optional whose being set selects the database.
            if (!value(v)) return r;
            o.postgres = v;
        } else if (a == "--port") {
            if (!value(v)) return r;
            if (!toInt(v, 0, 65535, o.port)) {
                r.error = "--port wants a number from 0 to 65535, not '" + v + "'";
                return r;
            }
        } else if (a == "--threads") {
            if (!value(v)) return r;
            if (!toInt(v, 1, 1024, o.threads)) {
                r.error = "--threads wants a number from 1 to 1024, not '" + v + "'";
                return r;
            }
        } else if (a == "--max-body") {
            if (!value(v)) return r;
            int n = 0;
            if (!toInt(v, 16, 64 * 1024 * 1024, n)) {
                r.error = "--max-body wants a byte count from 16 to 67108864, not '" + v + "'";
                return r;
            }
            o.maxBodyBytes = static_cast<size_t>(n);
        } else if (a == "admin") {
            // The rest is copied unread, so words of the admin command may begin with dashes.
            // Flags such as --data have to stand before admin to count.
            o.admin.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            if (o.admin.empty()) r.error = "admin needs a command (see --help)";
            return r;
        } else {
            r.error = "unknown argument '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

std::string serverUsage() {
    return "usage: bazarcheh-server [--host H] [--port P] [--data DIR | --postgres URL] [--threads N] [--max-body BYTES] [--quiet]\n"
           "  --threads N: connections served at once (default: 4 per core, at least 32)\n"
           "       bazarcheh-server [--data DIR | --postgres URL] admin COMMAND...\n"
           "  --postgres URL: keep the data in PostgreSQL (a libpq connection string) instead\n"
           "\n"
           "Serves the game's back-end: login, title data, cloud functions, remote values,\n"
           "the time service (/_webservices/currenttime.php) and the gift service (/gifts).\n"
           "Keeps its data in DIR/backend.sqlite (default ./server-data). --port 0 takes a\n"
           "free port; the first line written is 'listening on HOST:PORT'.\n"
           "\n"
           "admin commands (usable while a server runs):\n"
           "  set-title-data KEY VALUE      remove-title-data KEY\n"
           "  set-remote KEY VALUE          remove-remote KEY\n"
           "  add-gift-code CODE USES CATEGORY ITEM REASON\n"
           "  gift-code-uses CODE           show                (everything but the players)\n";
}

} // namespace server
