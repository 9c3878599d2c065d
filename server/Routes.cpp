/*
 * Registers the HTTP endpoints and answers them from the store. The client routes first pass their
 * body through clientBody, which has already sent a 400 when it returns nullopt, so the handler
 * just returns. Refusals go out through fail as JSON with an error text; the time page and the
 * gift route send their successful answers as plain text, the others as JSON. The handlers run
 * after installRoutes has returned: they hold the store by reference, so it must outlive the
 * server, but keep their own copies of the clock and the log function.
 */
#include "server/Routes.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/GiftAnswer.h"

namespace server {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxCodeLength = 64;
constexpr std::size_t kMaxKeys = 100;

void fail(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(json{{"error", why}}.dump(), "application/json");
}

void answer(httplib::Response& res, const json& body) { res.set_content(body.dump(), "application/json"); }

// The JSON object of a client request with its title id checked; nullopt
// after answering 400.
std::optional<json> clientBody(const httplib::Request& req, httplib::Response& res) {
    // The false turns off parse exceptions; malformed JSON comes back as a discarded value and
    // gets a 400 instead of ending in the exception handler as a 503.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fail(res, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    auto t = body.find("title_id");
    // The type is tested before get_ref, which throws when the value is not a string.
    if (t == body.end() || !t->is_string() || t->get_ref<const std::string&>().empty() ||
        t->get_ref<const std::string&>().size() > kMaxIdLength) {
        fail(res, 400, "title_id: a text of 1 to 128 characters is needed");
        return std::nullopt;
    }
    return body;
}

// Milliseconds since the Unix epoch, from the wall clock, so the value can jump when the system
// time is changed.
long long systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

void installRoutes(httplib::Server& http, Storage& storage, RouteSettings settings) {
    // The settings are a by-value copy, so filling in the defaults does not change the caller's
    // object.
    if (!settings.nowMs) settings.nowMs = systemNowMs;
    if (!settings.log) settings.log = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    // A larger body is refused by the library with 413, and the error handler below supplies the
    // text.
    http.set_payload_max_length(settings.maxBodyBytes);
    // Answers are small: sent at once rather than held back for more bytes.
    http.set_tcp_nodelay(true);
    auto nowMs = settings.nowMs;

    http.Post("/client/login", [&storage](const httplib::Request& req, httplib::Response& res) {
        auto body = clientBody(req, res);
        if (!body) return;
        auto c = body->find("custom_id");
        if (c == body->end() || !c->is_string() || c->get_ref<const std::string&>().empty() ||
            c->get_ref<const std::string&>().size() > kMaxIdLength) {
            fail(res, 400, "custom_id: a text of 1 to 128 characters is needed");
            return;
        }
        auto cr = body->find("create_account");
        // A missing create_account counts as false, but a present value of another type, null
        // included, is refused.
        if (cr != body->end() && !cr->is_boolean()) {
            fail(res, 400, "create_account: true or false is needed");
            return;
        }
        const bool create = cr != body->end() && cr->get<bool>();
        std::optional<std::string> id = storage.login(c->get<std::string>(), create);
        if (!id) {
            fail(res, 404, "no account with this custom id");
            return;
        }
        answer(res, {{"player_id", *id}});
    });

    http.Post("/client/title-data", [&storage](const httplib::Request& req, httplib::Response& res) {
        auto body = clientBody(req, res);
        if (!body) return;
        std::vector<std::string> keys;
        auto k = body->find("keys");
        // A missing or null keys field asks for all title data, while an empty list is still a
        // list and passes a pointer to an empty vector.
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
                keys.push_back(e.get<std::string>());
            }
        }
        answer(res, {{"data", storage.titleData(listed ? &keys : nullptr)}});
    });

    http.Post("/client/cloud-function", [nowMs](const httplib::Request& req, httplib::Response& res) {
        auto body = clientBody(req, res);
        if (!body) return;
        auto n = body->find("name");
        if (n == body->end() || !n->is_string()) {
            fail(res, 400, "name: the function's name is needed");
            return;
        }
        if (n->get_ref<const std::string&>() == "getUTC") {
            // The time is sent as text inside a nested object, for example
            // {"result":{"messageValue":"1000"}} when the clock gives 1000.
            answer(res, {{"result", {{"messageValue", std::to_string(nowMs())}}}});
            return;
        }
        fail(res, 404, "no cloud function named '" + n->get<std::string>().substr(0, 64) + "'");
    });

    http.Get("/remote-config",
             [&storage](const httplib::Request&, httplib::Response& res) { answer(res, {{"values", storage.remoteValues()}}); });

    http.Get("/_webservices/currenttime.php", [nowMs](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(nowMs()), "text/plain");
    });

    http.Post("/gifts", [&storage](const httplib::Request& req, httplib::Response& res) {
        const std::string type = req.get_header_value("Content-Type");
        // Only the start of the header is compared, so a charset after the media type is accepted.
        if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
            fail(res, 415, "a form (application/x-www-form-urlencoded) is needed");
            return;
        }
        if (!req.has_param("email")) {
            fail(res, 400, "the form has no field 'email'");
            return;
        }
        // The gift code arrives in the form field named email.
        const std::string code = req.get_param_value("email");
        if (code.empty() || code.size() > kMaxCodeLength) {
            fail(res, 400, "email: a code of 1 to 64 characters is needed");
            return;
        }
        std::vector<Gift> gifts;
        // Redeeming takes a use from the store before the answer is sent. An unknown or used-up
        // code leaves the list empty, and the client gets the "none" answer with a normal status,
        // not an error.
        if (std::optional<Gift> g = storage.redeem(code)) gifts.push_back(*g);
        res.set_content(giftAnswer(gifts), "text/plain; charset=utf-8");
    });

    // The library calls this for error statuses, also those set by fail. The body test keeps the
    // handlers' more exact messages; only errors raised by the library itself, such as an unknown
    // path, get a text here.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return; // a handler's own error
        std::string why = "error";
        if (res.status == 404) why = "no such path: " + req.path.substr(0, 200);
        else if (res.status == 413) why = "the body is too large";
        else if (res.status == 400) why = "malformed request";
        res.set_content(json{{"error", why}}.dump(), "application/json");
    });
    // Exceptions that escape a handler, such as the store's runtime_error, end here. The cause
    // goes to the log, while the client gets a general 503. Something thrown that is not a
    // std::exception is logged as "unknown failure".
    http.set_exception_handler([log = settings.log](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string why = "unknown failure";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        log("error " + req.method + " " + req.path + ": " + why);
        fail(res, 503, "the store is not available now; try again");
    });
    // This switch covers only the line per request; failures are logged above in either case.
    if (settings.logRequests) {
        http.set_logger([log = settings.log](const httplib::Request& req, const httplib::Response& res) {
            log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                std::to_string(res.body.size()));
        });
    }
}

} // namespace server
