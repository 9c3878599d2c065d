/*
 * Builds GET, form and JSON requests on top of the single virtual send(), and holds the client
 * that carries them. With none installed, a fallback queues each callback and fails it at the next
 * poll(), which keeps the rule that no answer comes inside the call.
 */
#include "engine/services/HttpClient.h"

#include <deque>

namespace eng {

void IHttpClient::get(const std::string& url, HttpCallback done) {
    HttpRequest r;
    r.url = url;
    send(std::move(r), std::move(done));
}

void IHttpClient::postForm(const std::string& url, const HttpFields& fields, HttpCallback done) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.contentType = "application/x-www-form-urlencoded";
    r.body = formEncode(fields);
    send(std::move(r), std::move(done));
}

void IHttpClient::postJson(const std::string& url, std::string json, HttpCallback done) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.contentType = "application/json";
    r.body = std::move(json);
    send(std::move(r), std::move(done));
}

// Keeps letters, digits and - _ . ~ and writes each other byte as % and two hex digits. A space is
// 32, so 32 >> 4 is 2 and 32 & 15 is 0, giving %20 rather than a plus sign.
std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned matters: where char is signed, a byte above 127 would be negative and index before
    // the hex table.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        // A written pair leaves at least "=", so this test holds even after an empty key and
        // value.
        if (!out.empty()) out += '&';
        out += urlEncode(k) + "=" + urlEncode(v);
    }
    return out;
}

namespace {

// No client installed: every request fails, later, as an unreachable host would.
class NoHttpClient final : public IHttpClient {
public:
    void send(HttpRequest /*request*/, HttpCallback done) override { m_waiting.push_back(std::move(done)); }
    void poll() override {
        std::deque<HttpCallback> now;
        // Emptying the queue first lets a callback send again: the new request waits for the next
        // poll() and does not disturb this loop.
        now.swap(m_waiting);
        HttpResult r;
        r.error = "Couldn't connect to server (no web client in this build)";
        for (auto& cb : now)
            if (cb) cb(r);
    }
    [[nodiscard]] std::size_t pending() const override { return m_waiting.size(); }
    [[nodiscard]] bool networkReachable() const override { return false; }

private:
    std::deque<HttpCallback> m_waiting;
};

std::shared_ptr<IHttpClient>& slot() {
    static std::shared_ptr<IHttpClient> c;
    return c;
}

} // namespace

void Http::setClient(std::shared_ptr<IHttpClient> client) { slot() = std::move(client); }
IHttpClient& Http::client() {
    if (!slot()) slot() = std::make_shared<NoHttpClient>();
    return *slot();
}
void Http::reset() { slot().reset(); }

} // namespace eng
