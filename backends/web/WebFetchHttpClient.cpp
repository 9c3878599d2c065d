/*
 * Each request becomes a shared Job that sits in the in-flight queue while the browser works on it
 * and moves to the done queue once it is answered. The browser gets the Job's raw address as user
 * data, so the queue's shared pointer is what keeps the Job, its URL, its body and its header text
 * alive during the fetch. The fetch callbacks fill in the result and move the Job; poll() then
 * runs the caller's callback. A Job whose owner is null belongs to a client being destroyed, and
 * its result goes nowhere.
 */
#include "backends/web/WebFetchHttpClient.h"

#include <algorithm>
#include <cstring>

#include <emscripten.h>
#include <emscripten/fetch.h>

// Only an explicit false from the browser counts as offline; without a navigator object, or
// without the property, the answer is online.
EM_JS(int, bz_online, (), { return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0; });

namespace web {

struct WebFetchHttpClient::Job final {
    WebFetchHttpClient* owner = nullptr; // null once the client is gone
    emscripten_fetch_t* fetch = nullptr;  // while the browser has it
    bool closing = false;                 // we closed it: its error callback runs inside the close
    eng::HttpRequest request;
    eng::HttpCallback done;
    eng::HttpResult result;
    std::string headerType; // kept alive for the request's headers
};

struct FetchCallbacks final {
    using Job = WebFetchHttpClient::Job;
    static Job* job(emscripten_fetch_t* f) { return static_cast<Job*>(f->userData); }

    // The job leaves the browser's hands: from in flight to done.
    static void handOver(Job* j) {
        // Cleared first, because the fetch is about to be closed, or is being closed already, and
        // the destructor closes whatever is still set here.
        j->fetch = nullptr;
        WebFetchHttpClient* owner = j->owner;
        if (owner == nullptr) return;
        auto it = std::find_if(owner->m_inFlight.begin(), owner->m_inFlight.end(),
                               [j](const std::shared_ptr<Job>& p) { return p.get() == j; });
        if (it == owner->m_inFlight.end()) return;
        // Pushed before the erase, so one queue holds a reference at every moment and the Job
        // behind the raw pointer survives the move.
        owner->m_done.push_back(*it);
        owner->m_inFlight.erase(it);
    }

    static std::string tooLong(const Job* j) {
        return "the answer is longer than " + std::to_string(j->owner->m_settings.maxBodyBytes) + " bytes";
    }

    static void succeeded(emscripten_fetch_t* f) {
        Job* j = job(f);
        if (j->owner != nullptr) {
            j->result.status = f->status;
            // The length is checked again here, before the body is copied. With the default limit
            // of 1048576 bytes, a body of exactly that size passes and one byte more is refused
            // with ok left unset.
            if (f->numBytes > j->owner->m_settings.maxBodyBytes) {
                j->result.error = tooLong(j);
            } else {
                j->result.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
                j->result.ok = f->status >= 200 && f->status < 300;
                if (!j->result.ok) j->result.error = "HTTP " + std::to_string(f->status) + " " + f->statusText;
            }
        }
        handOver(j);
        emscripten_fetch_close(f);
    }

    static void failed(emscripten_fetch_t* f) {
        Job* j = job(f);
        j->result.ok = false;
        // An error already set comes from progress(), which closed the fetch over its length; that
        // reason is kept, not replaced by the status of the aborted request.
        if (j->result.error.empty()) {
            j->result.status = f->status;
            // The browser hides why (no host, refused, CORS, time-out) from the page.
            j->result.error = f->status != 0 ? "HTTP " + std::to_string(f->status) + " " + f->statusText
                                             : std::string("Couldn't connect to server");
        }
        // When the close itself led here, closing again would re-enter it on the same fetch, so
        // only a failure the browser reported is closed by this function.
        const bool closing = j->closing;
        handOver(j);
        if (!closing) emscripten_fetch_close(f);
    }

    // The browser knows the length before the body: refuse a long one early.
    static void progress(emscripten_fetch_t* f) {
        Job* j = job(f);
        if (j->owner == nullptr || j->closing) return;
        const std::size_t limit = j->owner->m_settings.maxBodyBytes;
        if (f->totalBytes > limit || f->dataOffset + f->numBytes > limit) {
            j->result.error = tooLong(j);
            j->closing = true;
            emscripten_fetch_close(f); // aborts, calling failed() at once
        }
    }
};

WebFetchHttpClient::WebFetchHttpClient(FetchSettings settings) : m_settings(settings) {}

WebFetchHttpClient::~WebFetchHttpClient() {
    const auto inFlight = m_inFlight;
    for (const auto& j : inFlight) {
        // Without an owner, handOver() leaves the queues alone, so a request cut off by the
        // destructor never reaches its callback.
        j->owner = nullptr;
        j->closing = true;
        if (j->fetch != nullptr) emscripten_fetch_close(j->fetch);
    }
}

void WebFetchHttpClient::send(eng::HttpRequest request, eng::HttpCallback done) {
    auto j = std::make_shared<Job>();
    j->owner = this;
    j->request = std::move(request);
    j->done = std::move(done);
    if (j->request.method != "GET" && j->request.method != "POST") {
        // The refusal goes through the done queue like any other answer, so the caller hears of it
        // from poll() and not inside send().
        j->result.error = "unsupported method " + j->request.method;
        m_done.push_back(j);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Only GET and POST get this far, and both fit the field with room for the terminator.
    std::strncpy(attr.requestMethod, j->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = m_settings.timeoutMs;
    attr.userData = j.get();
    attr.onsuccess = &FetchCallbacks::succeeded;
    attr.onerror = &FetchCallbacks::failed;
    attr.onprogress = &FetchCallbacks::progress;
    const char* headers[3] = {nullptr, nullptr, nullptr};
    if (j->request.method == "POST") {
        j->headerType = j->request.contentType.empty() ? "application/octet-stream" : j->request.contentType;
        headers[0] = "Content-Type";
        headers[1] = j->headerType.c_str();
        attr.requestHeaders = headers;
        // The browser is given a pointer into the Job's own request, not into the caller's, which
        // was moved from above.
        attr.requestData = j->request.body.data();
        attr.requestDataSize = j->request.body.size();
    }
    // Queued before the fetch starts, since a callback that runs inside emscripten_fetch() must
    // find the Job here to move it to the done queue.
    m_inFlight.push_back(j);
    emscripten_fetch_t* f = emscripten_fetch(&attr, j->request.url.c_str());
    // A request the browser refuses at once has answered (and been freed) already.
    if (std::any_of(m_inFlight.begin(), m_inFlight.end(), [&j](const std::shared_ptr<Job>& p) { return p == j; })) j->fetch = f;
}

void WebFetchHttpClient::poll() {
    // Callbacks may send again: hand out only what was done when the poll began.
    std::deque<std::shared_ptr<Job>> ready;
    ready.swap(m_done);
    for (auto& j : ready)
        if (j->done) j->done(j->result);
}

bool WebFetchHttpClient::networkReachable() const { return bz_online() != 0; }

} // namespace web
