#pragma once
// The back-end's endpoints on an httplib server. Bodies are JSON (the client
// endpoints) or a form (the gift service); anything malformed is a 400 with a
// JSON {"error": ..., "request": ID} naming what is wrong, nothing is stored
// half. Every text from a client must be UTF-8 without NUL; lengths count
// characters. Every answer carries X-Request-Id, also in the access line.
//
//   POST /client/login           {"title_id","custom_id","create_account"} -> {"player_id","session_ticket","ticket_expires"}
//   POST /client/title-data      {"title_id","keys"?: [...]}             -> {"data": {k: v}}
//   POST /client/cloud-function  {"title_id","name","args"?}              -> {"result": {...}}
//   GET  /remote-config                                                  -> {"values": {k: v}}
//   GET  /_webservices/currenttime.php                                   -> milliseconds since 1970, as text
//   POST /gifts                  email=CODE&ticket=T&request=ID (form)   -> the line answer; 401 without a good
//                                                                           ticket, 429 (Retry-After) over the rate
//   GET  /healthz                                                        -> 200 when the store answers, else 503
//   GET  /version                                                        -> {"name","version","schema"}
//   GET  /metrics                (from this machine only)                -> Prometheus text
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "server/Storage.h"

namespace httplib {
class Server;
}

namespace server {

class Metrics;

struct RouteSettings final {
    std::size_t maxBodyBytes = 64 * 1024;
    bool logRequests = true;
    // Where request lines go (stdout by default).
    std::function<void(const std::string&)> log;
    // The clock of the time service, "getUTC" and tickets (tests pin it).
    std::function<long long()> nowMs;
    // The one title served; empty: the store's setting "title_id", else any.
    std::string titleId;
    // Tries of /gifts per client address a minute; 0: no limit.
    int giftRatePerMinute = 30;
    // How long a session ticket is good for.
    long long ticketSeconds = 24 * 3600;
    // The web origin allowed to call from a browser ("https://play.example"); empty: none.
    std::string corsOrigin;
    // Shared with the caller to read the counters; made when null.
    std::shared_ptr<Metrics> metrics;
};

void installRoutes(httplib::Server& http, Storage& storage, RouteSettings settings);

// The version of this server, as --version and /version say it.
[[nodiscard]] std::string serverVersion();

} // namespace server
