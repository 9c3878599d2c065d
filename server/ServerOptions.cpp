/*
 * Turns environment variables and command-line words into a ServerParse, which holds the options
 * and an error text that is empty when all is good. One table ties each flag that takes a value to
 * its variable and to a setter, and both sources run through it, so they obey the same ranges. The
 * environment is applied first and the command line second, so a later value overwrites an earlier
 * one. Parsing stops at the first bad value, and the options filled in up to then stay in the
 * result, so a caller has to look at the error first.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

namespace {
// Accepts the text only if all of it is one decimal number within lo and hi. "80x" fails because
// the parse stops at the x, "" and " 80" because no number starts there, and "99999999999" because
// it does not fit an int. On failure out keeps its value, so a default survives.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A flag that takes a value: its name, and where and how the value goes.
struct ValueFlag {
    const char* name;
    const char* env;
    std::function<std::string(ServerOptions&, const std::string&)> set; // empty: good, else why not
};

// Makes a setter that stores the value unchecked, so empty text is accepted too.
std::function<std::string(ServerOptions&, const std::string&)> text(std::string ServerOptions::* field) {
    return [field](ServerOptions& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}
std::function<std::string(ServerOptions&, const std::string&)> number(int ServerOptions::* field, const char* flag, int lo,
                                                                      int hi) {
    // Captures by copy, since the setter outlives this call. For flag only the pointer is copied,
    // so it must point to text that lasts, as the literals in the table do.
    return [=](ServerOptions& o, const std::string& v) {
        if (toInt(v, lo, hi, o.*field)) return std::string();
        return std::string(flag) + " wants a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + v + "'";
    };
}

// Built on the first call and shared from then on. A new flag needs a row here and a line in
// serverUsage, and its name must be unique, because the parse loop does not stop at the first
// match.
const std::vector<ValueFlag>& valueFlags() {
    static const std::vector<ValueFlag> flags{
        {"--host", "BAZARCHEH_HOST", text(&ServerOptions::host)},
        {"--data", "BAZARCHEH_DATA", text(&ServerOptions::dataDir)},
        {"--postgres", "BAZARCHEH_POSTGRES",
         [](ServerOptions& o, const std::string& v) {
             o.postgres = v;
             return std::string();
         }},
        {"--port", "BAZARCHEH_PORT", number(&ServerOptions::port, "--port", 0, 65535)},
        {"--threads", "BAZARCHEH_THREADS", number(&ServerOptions::threads, "--threads", 1, 1024)},
        {"--max-body", "BAZARCHEH_MAX_BODY",
         [](ServerOptions& o, const std::string& v) {
             int n = 0;
             // Written out rather than made by number, because the field is a size_t and number
             // sets int fields. The upper limit, 64 * 1024 * 1024 = 67108864, fits an int, and the
             // lower one keeps the cast below from meeting a negative value.
             if (!toInt(v, 16, 64 * 1024 * 1024, n)) return "--max-body wants a byte count from 16 to 67108864, not '" + v + "'";
             o.maxBodyBytes = static_cast<size_t>(n);
             return std::string();
         }},
        {"--title-id", "BAZARCHEH_TITLE_ID", text(&ServerOptions::titleId)},
        {"--gift-rate", "BAZARCHEH_GIFT_RATE", number(&ServerOptions::giftRate, "--gift-rate", 0, 1000000)},
        {"--ticket-hours", "BAZARCHEH_TICKET_HOURS", number(&ServerOptions::ticketHours, "--ticket-hours", 1, 24 * 365)},
        {"--cors-origin", "BAZARCHEH_CORS_ORIGIN", text(&ServerOptions::corsOrigin)},
        {"--tls-cert", "BAZARCHEH_TLS_CERT", text(&ServerOptions::tlsCert)},
        {"--tls-key", "BAZARCHEH_TLS_KEY", text(&ServerOptions::tlsKey)},
        {"--max-connections", "BAZARCHEH_MAX_CONNECTIONS", number(&ServerOptions::maxConnections, "--max-connections", 1, 20000)},
        {"--max-per-address", "BAZARCHEH_MAX_PER_ADDRESS", number(&ServerOptions::maxPerAddress, "--max-per-address", 1, 20000)},
        {"--request-seconds", "BAZARCHEH_REQUEST_SECONDS", number(&ServerOptions::requestSeconds, "--request-seconds", 1, 600)},
    };
    return flags;
}
} // namespace

ServerParse parseServerOptions(const std::vector<std::string>& args, const std::function<const char*(const char*)>& env) {
    ServerParse r;
    ServerOptions& o = r.options;
    // An empty function means no environment is read; calling it would throw.
    if (env) {
        for (const ValueFlag& f : valueFlags()) {
            const char* v = env(f.env);
            // Null is an unset variable. One that is set but empty still counts as a value, which
            // a number flag refuses.
            if (v == nullptr) continue;
            if (std::string why = f.set(o, v); !why.empty()) {
                // The setter's reason names the flag, so the variable goes in front:
                // "BAZARCHEH_PORT: --port wants a number from 0 to 65535, not 'x'". A bad variable
                // ends the parse even if the command line gives a good value.
                r.error = std::string(f.env) + ": " + why;
                return r;
            }
        }
        // Takes no value on the command line, so it has no row in the table. Only "1" turns it on
        // here; "true" or "yes" does nothing.
        if (const char* q = env("BAZARCHEH_QUIET"); q != nullptr && std::string(q) == "1") o.quiet = true;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // The loop goes on after this, so help and an error from a later argument can both be
            // set.
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        // The words after admin belong to the command and are not read as options: in "--data d
        // admin set-remote k --quiet", the last word is the value to store. Options for the server
        // therefore have to stand before it.
        if (a == "admin") {
            o.admin.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            if (o.admin.empty()) r.error = "admin needs a command (see --help)";
            return r;
        }
        bool known = false;
        for (const ValueFlag& f : valueFlags()) {
            if (a != f.name) continue;
            known = true;
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return r;
            }
            // Takes the next word whatever it looks like: "--host --port 80" sets the host to
            // "--port" and then fails on "80". The reference a still names the flag after i has
            // moved on.
            if (std::string why = f.set(o, args[++i]); !why.empty()) {
                r.error = why;
                return r;
            }
        }
        if (!known) {
            r.error = "unknown argument '" + a + "' (see --help)";
            return r;
        }
    }
    // True when exactly one of the two is given. Tested after the loop because either may come
    // from the environment or from a later argument.
    if (o.tlsCert.empty() != o.tlsKey.empty()) r.error = "--tls-cert and --tls-key go together";
    return r;
}

// The defaults and limits in this text are typed by hand, so a change to an option's default has
// to be repeated here.
std::string serverUsage() {
    return "usage: bazarcheh-server [--host H] [--port P] [--data DIR | --postgres URL] [options]\n"
           "       bazarcheh-server [--data DIR | --postgres URL] admin COMMAND...\n"
           "       bazarcheh-server --version\n"
           "  --postgres URL         keep the data in PostgreSQL (a libpq connection string) instead\n"
           "  --title-id ID          serve this title only (another title id answers 403; default: the\n"
           "                         store's setting, see set-title-id, else any)\n"
           "  --gift-rate N          gift tries per client address a minute (default 30, 0: no limit)\n"
           "  --ticket-hours N       how long a login's session ticket is good for (default 24)\n"
           "  --cors-origin ORIGIN   the one web origin a browser may call from (default none)\n"
           "  --tls-cert FILE --tls-key FILE   speak HTTPS (PEM certificate chain and key)\n"
           "  --max-connections N    connections at once (default 1024)\n"
           "  --max-per-address N    connections at once from one address (default 64; this machine's\n"
           "                         own addresses are not capped)\n"
           "  --request-seconds N    the time a request's head and body may take (default 10)\n"
           "  --max-body BYTES       the largest request body (default 65536)\n"
           "  --quiet                no access lines\n"
           "Every option can also be given as an environment variable: BAZARCHEH_ and the option's\n"
           "name in capitals (BAZARCHEH_GIFT_RATE=10); the command line wins.\n"
           "\n"
           "Serves the game's back-end: login, title data, cloud functions, remote values,\n"
           "the time service (/_webservices/currenttime.php), the gift service (/gifts),\n"
           "/healthz, /version and /metrics (to this machine only).\n"
           "Keeps its data in DIR/backend.sqlite (default ./server-data). --port 0 takes a\n"
           "free port; the first line written is 'listening on HOST:PORT'.\n"
           "\n"
           "admin commands (usable while a server runs):\n"
           "  set-title-data KEY VALUE      remove-title-data KEY\n"
           "  set-remote KEY VALUE          remove-remote KEY\n"
           "  add-gift-code CODE USES CATEGORY ITEM REASON\n"
           "  gift-code-uses CODE           list-gift-codes     gift-code-redemptions CODE\n"
           "  rotate-secret                 (every session ticket signed before is refused)\n"
           "  set-title-id TITLE            schema-version      backup FILE (SQLite)\n"
           "  show                          (everything but the players)\n";
}

} // namespace server
