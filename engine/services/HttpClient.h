#pragma once
// Web requests: a plain GET and a POST (a form or JSON), answering text or an
// error. Requests never block the caller and never answer inside the call:
// their callbacks run later, on the thread that drains the client with
// poll() (the main thread, once a frame, through HttpPump), so a callback may
// touch the game freely. The executable installs the real client (libcurl);
// until then every request fails with a connection error.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

struct HttpResult final {
    // The transport worked and the status was 2xx.
    bool ok = false;
    // The HTTP status (0 when no answer came).
    int status = 0;
    std::string body;
    // When !ok: a readable reason, the transport's own text ("Couldn't resolve host
    // name", "Couldn't connect to server", "Timeout was reached") or the status
    // line ("HTTP 404 Not Found").
    std::string error;
};

using HttpCallback = std::function<void(const HttpResult&)>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest final {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::string contentType; // for POST
    std::string body;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void send(HttpRequest request, HttpCallback done) = 0;
    // Runs the callbacks of the requests that finished since the last call.
    virtual void poll() = 0;
    // Requests sent whose callbacks have not run yet.
    [[nodiscard]] virtual std::size_t pending() const = 0;
    // Whether the device has a network at all (not whether a host answers).
    [[nodiscard]] virtual bool networkReachable() const = 0;

    void get(const std::string& url, HttpCallback done);
    void postForm(const std::string& url, const HttpFields& fields, HttpCallback done);
    void postJson(const std::string& url, std::string json, HttpCallback done);
};

// application/x-www-form-urlencoded.
[[nodiscard]] std::string formEncode(const HttpFields& fields);
[[nodiscard]] std::string urlEncode(const std::string& text);

// The registry: one client for the run.
class Http final {
public:
    static void setClient(std::shared_ptr<IHttpClient> client);
    [[nodiscard]] static IHttpClient& client();
    // Back to the stand-in (tests).
    static void reset();
};

// Drains the installed client at the start of every frame (the Touch phase
// comes first), so answers are handed out before any update of that frame.
// Whoever sends requests asks the engine for it: engine.system<HttpPump>().
class HttpPump final : public EngineSystem {
public:
    void touch() override { Http::client().poll(); }
    [[nodiscard]] int phaseOrder(FramePhase /*phase*/) const override { return -1000; }
};

} // namespace eng
