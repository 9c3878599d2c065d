#pragma once
// The back-end's endpoints on an httplib server. Bodies are JSON (the client
// endpoints) or a form (the gift service); anything malformed is a 400 with a
// JSON {"error": ...} naming what is wrong, nothing is stored half.
//
//   POST /client/login           {"title_id","custom_id","create_account"} -> {"player_id"}
//   POST /client/title-data      {"title_id","keys"?: [...]}             -> {"data": {k: v}}
//   POST /client/cloud-function  {"title_id","name","args"?}              -> {"result": {...}}
//   GET  /remote-config                                                  -> {"values": {k: v}}
//   GET  /_webservices/currenttime.php                                   -> milliseconds since 1970, as text
//   POST /gifts                  email=CODE (form)                       -> the line answer
#include <cstdio>
#include <functional>
#include <string>

#include "server/Storage.h"

namespace httplib {
class Server;
}

namespace server {

struct RouteSettings final {
    std::size_t maxBodyBytes = 64 * 1024;
    bool logRequests = true;
    // Where request lines go (stdout by default).
    std::function<void(const std::string&)> log;
    // The clock of the time service and "getUTC" (tests pin it).
    std::function<long long()> nowMs;
};

void installRoutes(httplib::Server& http, Storage& storage, RouteSettings settings);

} // namespace server
