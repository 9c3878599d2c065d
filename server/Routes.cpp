/*
 * Registers the back-end's HTTP handlers on an httplib server and holds what they share. A request
 * first passes the pre-routing handler, which gives it an id and a start time in a thread-local
 * trace, settles the cross-origin headers and refuses unclean text. Its route handler then runs
 * inside guarded, which turns exceptions into JSON errors, and works on one State holding the
 * store, the settings, the gift rate and the cached signing secret. Afterwards the error handler
 * fills in errors that have no body, the post-routing handler counts the request, and the logger
 * writes the access line and clears the trace. The store passed in must outlive the server, since
 * State keeps only a reference to it.
 */
#include "server/Routes.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "server/GiftAnswer.h"
#include "server/Metrics.h"
#include "server/Text.h"
#include "server/Ticket.h"

#ifndef BAZARCHEH_VERSION
// Used when the build defines no version. A definition from the build has to be a quoted string
// too, because serverVersion returns it as text.
#define BAZARCHEH_VERSION "0.0.0"
#endif

namespace server {

std::string serverVersion() { return BAZARCHEH_VERSION; }

namespace {

using nlohmann::json;

// The limits count characters. Their numbers are also written out in some error texts below (1 to
// 128, 1 to 64, at most 100), so a change here needs those texts changed with it.
constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxCodeLength = 64;
constexpr std::size_t kMaxRequestIdLength = 64;
constexpr std::size_t kMaxKeys = 100;

// What one request carries from its routing to its access line: httplib runs
// both on one worker thread, one request after another.
struct RequestTrace {
    // Empty means that no request is being traced on this thread. The last three hooks in
    // installRoutes test for that and make a fresh trace when a request failed before pre-routing.
    std::string id;
    // Read from the steady clock, so a correction of the system time cannot make a duration
    // negative or too long.
    std::chrono::steady_clock::time_point start;
};
thread_local RequestTrace t_trace;

// Builds ids such as "00ab12-1a": six hex digits drawn once per process, then a counter in hex,
// here the 26th request. The atomic counter keeps ids distinct between worker threads, and the
// random part makes ids of different processes or restarts unlikely to meet.
std::string newRequestId() {
    static std::atomic<unsigned long long> counter{0};
    static const unsigned long long base = std::random_device{}() & 0xFFFFFF;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06llx-%llx", base, ++counter);
    return buf;
}

// Never throws: a client's text that is not UTF-8 is replaced, not fatal.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Sets the answer but does not end the handler, so a caller must return after it. The body it
// leaves is never empty, which is how the error handler knows to keep it.
void fail(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(dumpJson(json{{"error", why}, {"request", t_trace.id}}), "application/json");
}

// Leaves the status alone: httplib sends 200 when none was set, and a status set beforehand, as
// /healthz does with 503, stays.
void answer(httplib::Response& res, const json& body) { res.set_content(dumpJson(body), "application/json"); }

// UTC time for the access line, taken from the real clock even when settings.nowMs is pinned. The
// seconds and the milliseconds come from one reading, so they cannot disagree at a second's edge:
// 1700000000123 ms gives "2023-11-14T22:13:20.123Z".
std::string isoNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // gmtime_r fills the caller's own struct; gmtime would share one buffer between the worker
    // threads.
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

bool isLoopback(const std::string& addr) {
    return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

long long systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// What the handlers share, for as long as the server holds a handler.
struct State {
    Storage& storage;
    RouteSettings settings;
    // Must stay declared after settings: members are built in declaration order, and the
    // constructor reads the rate from the settings member because its parameter has been moved
    // from by then.
    RateLimit giftRate;
    std::mutex secretMutex;
    std::string secret;
    long long secretReadAt = 0;

    State(Storage& s, RouteSettings r) : storage(s), settings(std::move(r)), giftRate(settings.giftRatePerMinute) {}

    void log(const std::string& line) const { settings.log(line); }
    // Tickets and the gift rate count in seconds while the settings clock gives milliseconds.
    long long nowSeconds() const { return settings.nowMs() / 1000; }

    // The signing secret, read again from the store every few seconds so that
    // a rotation by the admin command reaches every running server; `fresh`
    // reads it now (a ticket the cached secret refused; the gift rate bounds
    // how often a client can ask for that).
    std::string currentSecret(bool fresh) {
        // Uses the steady clock rather than settings.nowMs, so a pinned test clock does not stop
        // the secret from being read again.
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        // Held during the store read as well, so threads that find the secret stale together wait
        // for one read instead of each making their own.
        std::lock_guard lock(secretMutex);
        // With a read at second 100, a call at 104 gets the cached secret and a call at 105 reads
        // again. A fresh read also restarts the five seconds.
        if (fresh || secret.empty() || now - secretReadAt >= 5) {
            // If this throws, secret and secretReadAt keep their old values, so the next call that
            // is due tries the store again.
            secret = storage.sessionSecret();
            secretReadAt = now;
        }
        return secret;
    }
    // Checks the ticket with the cached secret first and, if that refuses it, once more with the
    // secret just read, so a ticket signed after a rotation works on a server that has not noticed
    // the rotation yet. An expired or forged ticket also costs that second read.
    std::optional<std::string> playerOf(const std::string& ticket) {
        if (auto id = checkTicket(ticket, nowSeconds(), currentSecret(false))) return id;
        // A missing ticket arrives as empty text; it is refused here without the forced store
        // read.
        if (ticket.empty()) return std::nullopt;
        return checkTicket(ticket, nowSeconds(), currentSecret(true));
    }
};

// Every handler's one catch: bad input is a 400, a store that fails a 503,
// anything else a 500; the request id is in the answer and the log.
httplib::Server::Handler guarded(const std::shared_ptr<State>& st,
                                 std::function<void(State&, const httplib::Request&, httplib::Response&)> f) {
    // The handler keeps its own shared_ptr, so State lives as long as the server holds a handler,
    // even after installRoutes has returned.
    return [st, f = std::move(f)](const httplib::Request& req, httplib::Response& res) {
        try {
            f(*st, req, res);
        } catch (const std::invalid_argument& e) {
            // This exception's text goes to the client as it is, so code called from a handler
            // should throw std::invalid_argument only with words a client may read. The catches
            // below put the text in the log and give the client a fixed sentence. It must also
            // stand before std::exception, its base, which would otherwise take it.
            fail(res, 400, e.what());
        } catch (const StoreError& e) {
            st->settings.metrics->storeError();
            st->log("error id=" + t_trace.id + " store: " + escapeForLog(e.what()));
            fail(res, 503, "the store is not available now; try again");
        } catch (const std::exception& e) {
            st->log("error id=" + t_trace.id + " " + escapeForLog(e.what()));
            fail(res, 500, "internal error");
        } catch (...) {
            st->log("error id=" + t_trace.id + " unknown failure");
            fail(res, 500, "internal error");
        }
    };
}

// The JSON object of a client request with its title id checked; nullopt
// after answering 400 (or 403 for another title).
std::optional<json> clientBody(State& st, const httplib::Request& req, httplib::Response& res) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so it becomes a 400
    // here instead of a throw that guarded would answer with 500.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fail(res, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    auto t = body.find("title_id");
    if (t == body.end() || !t->is_string()) {
        fail(res, 400, "title_id: a text of 1 to 128 characters is needed");
        return std::nullopt;
    }
    // checkText returns an empty text for a good value and otherwise the reason. The is_string
    // test above has to come first, because get_ref throws on another type.
    if (std::string why = checkText("title_id", t->get_ref<const std::string&>(), 1, kMaxIdLength); !why.empty()) {
        fail(res, 400, why);
        return std::nullopt;
    }
    // An empty titleId setting accepts whichever title the client names.
    if (!st.settings.titleId.empty() && t->get_ref<const std::string&>() != st.settings.titleId) {
        fail(res, 403, "title_id: this server serves another title");
        return std::nullopt;
    }
    return body;
}

// The paths that the metrics count by name. A new endpoint needs an entry here too, or its
// requests are counted as "other".
const char* const kRoutes[] = {"/client/login", "/client/title-data", "/client/cloud-function", "/remote-config",
                               "/_webservices/currenttime.php", "/gifts", "/healthz", "/version", "/metrics"};

// Maps paths not in the list to one name, so clients that ask for random paths cannot add a new
// counter label with each one.
std::string routeOf(const std::string& path) {
    for (const char* r : kRoutes)
        if (path == r) return r;
    return "other";
}

} // namespace

// Fills in the missing settings before they move into State, so handlers can call nowMs and log
// and use metrics without testing them. It has to run before the server starts to listen.
void installRoutes(httplib::Server& http, Storage& storage, RouteSettings settings) {
    if (!settings.nowMs) settings.nowMs = systemNowMs;
    // Flushed after each line, so a reader of redirected output sees it at once. A logger given by
    // the caller is called from the worker threads and has to cope with several at a time.
    if (!settings.log) settings.log = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    if (!settings.metrics) settings.metrics = std::make_shared<Metrics>();
    // Read once, so a title id stored later is not seen until the routes are installed again. It
    // comes after the logger's default because the catch below logs.
    if (settings.titleId.empty()) {
        try {
            settings.titleId = storage.setting("title_id").value_or("");
        } catch (const std::exception& e) {
            settings.log("warning: cannot read the title id setting: " + escapeForLog(e.what()));
        }
    }
    auto st = std::make_shared<State>(storage, std::move(settings));
    // From here on settings has been moved from; read it through st.
    http.set_payload_max_length(st->settings.maxBodyBytes);
    // Answers are small: sent at once rather than held back for more bytes.
    http.set_tcp_nodelay(true);

    http.set_pre_routing_handler([st](const httplib::Request& req, httplib::Response& res) {
        t_trace = {newRequestId(), std::chrono::steady_clock::now()};
        res.set_header("X-Request-Id", t_trace.id);
        const std::string& allowed = st->settings.corsOrigin;
        // The test for an empty setting matters: a request without an Origin header yields empty
        // text, which would equal an empty setting and pass as allowed.
        const bool fromAllowed = !allowed.empty() && req.get_header_value("Origin") == allowed;
        if (fromAllowed) {
            res.set_header("Access-Control-Allow-Origin", allowed);
            res.set_header("Vary", "Origin");
        }
        // A browser's preflight is answered here for whatever path it names, as no OPTIONS routes
        // are registered. Handled ends the routing, so no route handler runs.
        if (req.method == "OPTIONS") {
            if (!fromAllowed) {
                fail(res, 403, "Origin: not an allowed origin");
                return httplib::Server::HandlerResponse::Handled;
            }
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!isCleanText(req.path)) {
            fail(res, 400, "path: not UTF-8 text, or it holds a NUL");
            return httplib::Server::HandlerResponse::Handled;
        }
        // At this point params holds only the query string. A form body is read after this hook,
        // so /gifts has to check its fields again.
        for (const auto& [k, v] : req.params) {
            if (!isCleanText(k) || !isCleanText(v)) {
                fail(res, 400, "query: a field that is not UTF-8 text, or holds a NUL");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http.Post("/client/login", guarded(st, [](State& s, const httplib::Request& req, httplib::Response& res) {
                  auto body = clientBody(s, req, res);
                  if (!body) return;
                  auto c = body->find("custom_id");
                  if (c == body->end() || !c->is_string()) {
                      fail(res, 400, "custom_id: a text of 1 to 128 characters is needed");
                      return;
                  }
                  if (std::string why = checkText("custom_id", c->get_ref<const std::string&>(), 1, kMaxIdLength); !why.empty()) {
                      fail(res, 400, why);
                      return;
                  }
                  // Absent means false, but null or a number is refused, so an account is created
                  // only on an explicit true.
                  auto cr = body->find("create_account");
                  if (cr != body->end() && !cr->is_boolean()) {
                      fail(res, 400, "create_account: true or false is needed");
                      return;
                  }
                  const bool create = cr != body->end() && cr->get<bool>();
                  std::optional<std::string> id = s.storage.login(c->get<std::string>(), create);
                  if (!id) {
                      fail(res, 404, "no account with this custom id");
                      return;
                  }
                  // In seconds since 1970, not milliseconds: a clock at 1700000000000 ms with the
                  // default day gives 1700086400. The same number is signed into the ticket and
                  // told to the client.
                  const long long expires = s.nowSeconds() + s.settings.ticketSeconds;
                  answer(res, {{"player_id", *id},
                               {"session_ticket", makeTicket(*id, expires, s.currentSecret(false))},
                               {"ticket_expires", expires}});
              }));

    http.Post("/client/title-data", guarded(st, [](State& s, const httplib::Request& req, httplib::Response& res) {
                  auto body = clientBody(s, req, res);
                  if (!body) return;
                  std::vector<std::string> keys;
                  auto k = body->find("keys");
                  // Absent and null both pass a null pointer to the store, while an empty list
                  // passes a pointer to an empty vector, so the store can tell "no list given"
                  // from "no keys".
                  const bool listed = k != body->end() && !k->is_null();
                  if (listed) {
                      if (!k->is_array() || k->size() > kMaxKeys) {
                          fail(res, 400, "keys: a list of at most 100 texts is needed");
                          return;
                      }
                      for (const json& e : *k) {
                          if (!e.is_string()) {
                              fail(res, 400, "keys: every key must be a text");
                              return;
                          }
                          if (std::string why = checkText("keys", e.get_ref<const std::string&>(), 1, kMaxIdLength); !why.empty()) {
                              fail(res, 400, why);
                              return;
                          }
                          keys.push_back(e.get<std::string>());
                      }
                  }
                  answer(res, {{"data", s.storage.titleData(listed ? &keys : nullptr)}});
              }));

    http.Post("/client/cloud-function", guarded(st, [](State& s, const httplib::Request& req, httplib::Response& res) {
                  auto body = clientBody(s, req, res);
                  if (!body) return;
                  auto n = body->find("name");
                  if (n == body->end() || !n->is_string()) {
                      fail(res, 400, "name: the function's name is needed");
                      return;
                  }
                  if (std::string why = checkText("name", n->get_ref<const std::string&>(), 1, 64); !why.empty()) {
                      fail(res, 400, why);
                      return;
                  }
                  // The match is exact, so "getutc" ends in the 404 below. The time is sent as
                  // text inside the JSON, not as a number.
                  if (n->get_ref<const std::string&>() == "getUTC") {
                      answer(res, {{"result", {{"messageValue", std::to_string(s.settings.nowMs())}}}});
                      return;
                  }
                  fail(res, 404, "no cloud function named '" + n->get<std::string>() + "'");
              }));

    http.Get("/remote-config", guarded(st, [](State& s, const httplib::Request&, httplib::Response& res) {
                 answer(res, {{"values", s.storage.remoteValues()}});
             }));

    http.Get("/_webservices/currenttime.php", guarded(st, [](State& s, const httplib::Request&, httplib::Response& res) {
                 res.set_content(std::to_string(s.settings.nowMs()), "text/plain");
             }));

    http.Post("/gifts", guarded(st, [](State& s, const httplib::Request& req, httplib::Response& res) {
                  // Counted before anything else: every try of a guessed code costs one.
                  if (const int wait = s.giftRate.take(req.remote_addr, s.nowSeconds()); wait > 0) {
                      s.settings.metrics->rateLimited();
                      res.set_header("Retry-After", std::to_string(wait));
                      fail(res, 429, "too many gift tries from this address; try again later");
                      return;
                  }
                  const std::string type = req.get_header_value("Content-Type");
                  // A prefix test, so "application/x-www-form-urlencoded; charset=UTF-8" passes.
                  // httplib parses a body into params only for this type; without the check
                  // another type would look like a form with no fields.
                  if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
                      fail(res, 415, "a form (application/x-www-form-urlencoded) is needed");
                      return;
                  }
                  for (const auto& [k, v] : req.params) {
                      if (!isCleanText(k) || !isCleanText(v)) {
                          // The field's name is echoed only when the name itself is clean text.
                          fail(res, 400, (isCleanText(k) ? k : std::string("a field")) + ": not UTF-8 text, or it holds a NUL");
                          return;
                      }
                  }
                  if (!req.has_param("email")) {
                      fail(res, 400, "the form has no field 'email'");
                      return;
                  }
                  // The gift code travels in the field named 'email'.
                  const std::string code = req.get_param_value("email");
                  if (std::string why = checkText("email", code, 1, kMaxCodeLength); !why.empty()) {
                      fail(res, 400, "email: a code of 1 to 64 characters is needed");
                      return;
                  }
                  std::string requestId = req.get_param_value("request");
                  // has_param separates a missing field, which gets an id made here, from an empty
                  // one, which is refused. get_param_value returns empty text for both.
                  if (req.has_param("request")) {
                      if (std::string why = checkText("request", requestId, 1, kMaxRequestIdLength); !why.empty()) {
                          fail(res, 400, why);
                          return;
                      }
                  } else {
                      requestId = "server-" + t_trace.id; // not repeatable: each try is its own
                  }
                  const std::optional<std::string> player = s.playerOf(req.get_param_value("ticket"));
                  if (!player) {
                      fail(res, 401, "ticket: no valid session ticket; log in again");
                      return;
                  }
                  std::vector<Gift> gifts;
                  // No gift is not an HTTP error: the answer is still 200, with giftAnswer given
                  // an empty list, and only a gift that was returned is counted.
                  if (std::optional<Gift> g = s.storage.redeem(code, *player, requestId)) {
                      gifts.push_back(*g);
                      s.settings.metrics->redemption();
                  }
                  res.set_content(giftAnswer(gifts), "text/plain; charset=utf-8");
              }));

    http.Get("/healthz", guarded(st, [](State& s, const httplib::Request&, httplib::Response& res) {
                 // Has its own catch so that a std::exception from the ping becomes a 503 with a
                 // "status" body; guarded would answer 500 to those that are not a StoreError.
                 try {
                     s.storage.ping();
                     answer(res, {{"status", "ok"}});
                 } catch (const std::exception& e) {
                     s.settings.metrics->storeError();
                     s.log("error id=" + t_trace.id + " health: " + escapeForLog(e.what()));
                     res.status = 503;
                     answer(res, {{"status", "the store does not answer"}});
                 }
             }));

    http.Get("/version", guarded(st, [](State& s, const httplib::Request&, httplib::Response& res) {
                 // Asks the store for its schema, so a store failure makes this endpoint fail as
                 // well.
                 answer(res, {{"name", "bazarcheh-server"}, {"version", serverVersion()}, {"schema", s.storage.schemaVersion()}});
             }));

    http.Get("/metrics", guarded(st, [](State& s, const httplib::Request& req, httplib::Response& res) {
                 if (!isLoopback(req.remote_addr)) {
                     fail(res, 403, "the counters are served to this machine only");
                     return;
                 }
                 res.set_content(s.settings.metrics->render(), "text/plain; version=0.0.4");
             }));

    // httplib calls this for answers of status 400 and above, including those fail has already
    // written.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        try {
            if (!res.body.empty()) return; // a handler's own error
            if (t_trace.id.empty()) t_trace = {newRequestId(), std::chrono::steady_clock::now()};
            if (!res.has_header("X-Request-Id")) res.set_header("X-Request-Id", t_trace.id);
            std::string why = "error";
            // The cut counts bytes and may split a character; dumpJson then puts a replacement
            // mark there instead of throwing.
            if (res.status == 404) why = "no such path: " + req.path.substr(0, 200);
            else if (res.status == 413) why = "the body is too large";
            else if (res.status == 400) why = "malformed request";
            const int status = res.status;
            fail(res, status, why);
        } catch (...) {
            // Drops a half-made body, so the answer goes out with its status alone.
            res.body.clear();
        }
    });
    // Takes exceptions thrown outside guarded, such as those from the pre-routing handler. The
    // text goes to the log, not to the client.
    http.set_exception_handler([st](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string why = "unknown failure";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        try {
            st->log("error id=" + t_trace.id + " " + escapeForLog(why));
            fail(res, 500, "internal error");
        } catch (...) {
            res.status = 500;
        }
    });
    // Counted before the answer goes out: whoever has an answer finds it counted.
    http.set_post_routing_handler([st](const httplib::Request& req, httplib::Response& res) {
        try {
            const auto now = std::chrono::steady_clock::now();
            // A request that failed before its routing (a malformed head) has no trace of its own.
            if (t_trace.id.empty()) t_trace = {newRequestId(), now};
            // This time ends before the answer is sent, while the access line's time includes the
            // sending, so the two can differ for one request.
            st->settings.metrics->request(routeOf(req.path), res.status, std::chrono::duration<double>(now - t_trace.start).count());
        } catch (...) {
        }
    });
    // Runs after the answer has been written. Text from the client goes through escapeForLog, so a
    // line break in a path cannot start a false log line. A duration of 0.0015 seconds is written
    // as "1.500ms".
    http.set_logger([st](const httplib::Request& req, const httplib::Response& res) {
        try {
            const auto now = std::chrono::steady_clock::now();
            if (t_trace.id.empty()) t_trace = {newRequestId(), now};
            const double seconds = std::chrono::duration<double>(now - t_trace.start).count();
            if (st->settings.logRequests) {
                char ms[32];
                std::snprintf(ms, sizeof ms, "%.3fms", seconds * 1000);
                st->log(isoNow() + " " + escapeForLog(req.remote_addr, 64) + " \"" + escapeForLog(req.method, 16) + " " +
                        escapeForLog(req.path) + "\" " + std::to_string(res.status) + " " + std::to_string(res.body.size()) + " " + ms +
                        " id=" + t_trace.id);
            }
        } catch (...) {
        }
        // Stands outside the try, so it runs even when logging failed. Without it, the next
        // request on this thread that fails before pre-routing would be logged under this one's id
        // and start time.
        t_trace = {};
    });
}

} // namespace server
