/*
 * Checks the answer texts of the online services and turns them into typed values. Each reader
 * returns either a value or an error text, so callers test the value before using it. JSON answers
 * first pass one shared check of size, syntax and top-level type, while the time answer is read as
 * plain text. ErrorReport serves the failure path, adding the service's own message to the
 * transport error.
 */
#include "game/online/OnlineAnswers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace game::OnlineAnswers {

namespace {

using nlohmann::json;

// Answers this long are not what any of the services send.
constexpr std::size_t kMaxAnswer = 256 * 1024;
constexpr std::size_t kMaxPlayerId = 64;
constexpr std::size_t kMaxTicket = 512;

std::optional<json> object(std::string_view text, std::string& error) {
    // The size is checked before parsing, so an oversized answer costs no parsing work or memory.
    if (text.size() > kMaxAnswer) {
        error = "the answer is " + std::to_string(text.size()) + " bytes long";
        return std::nullopt;
    }
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // which is tested next.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    return j;
}

Read<std::map<std::string, std::string>> textMap(std::string_view text, const char* field) {
    Read<std::map<std::string, std::string>> r;
    std::optional<json> j = object(text, r.error);
    if (!j) return r;
    auto it = j->find(field);
    if (it == j->end() || !it->is_object()) {
        r.error = std::string("the answer has no object '") + field + "'";
        return r;
    }
    std::map<std::string, std::string> out;
    // Values that are not strings are left out without an error: {"a":"1","b":2} yields only a.
    for (auto& [k, v] : it->items())
        if (v.is_string()) out[k] = v.get<std::string>();
    r.value = std::move(out);
    return r;
}

// Returns a view into the caller's text, which must outlive it. The casts matter because
// std::isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

} // namespace

Read<Login> LoginResult(std::string_view text) {
    Read<Login> r;
    std::optional<json> j = object(text, r.error);
    if (!j) return r;
    auto it = j->find("player_id");
    // The type test must come before get_ref, which throws when the value is not a string.
    if (it == j->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        r.error = "the login answer has no player_id";
        return r;
    }
    const std::string& id = it->get_ref<const std::string&>();
    const bool alphabet = std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
    if (id.size() > kMaxPlayerId || !alphabet) {
        r.error = "the login answer's player_id is not 1 to 64 letters and digits";
        return r;
    }
    // The ticket is optional: if it is missing, longer than 512 bytes or holds a space, control or
    // non-ASCII character, the login still succeeds with an empty ticket.
    Login login{id, {}};
    auto t = j->find("session_ticket");
    if (t != j->end() && t->is_string()) {
        const std::string& ticket = t->get_ref<const std::string&>();
        const bool printable = std::all_of(ticket.begin(), ticket.end(), [](char c) { return c > 0x20 && c < 0x7F; });
        if (ticket.size() <= kMaxTicket && printable) login.ticket = ticket;
    }
    r.value = std::move(login);
    return r;
}

Read<std::map<std::string, std::string>> TitleData(std::string_view text) { return textMap(text, "data"); }
Read<std::map<std::string, std::string>> RemoteValues(std::string_view text) { return textMap(text, "values"); }

Read<double> CloudMessageValue(std::string_view text) {
    Read<double> r;
    std::optional<json> j = object(text, r.error);
    if (!j) return r;
    auto res = j->find("result");
    if (res == j->end() || !res->is_object()) {
        r.error = "the answer has no result object";
        return r;
    }
    auto mv = res->find("messageValue");
    if (mv == res->end()) {
        r.error = "the result has no messageValue";
        return r;
    }
    // The text of the field: a string as it is, a number as JSON writes it.
    const std::string s = mv->is_string() ? mv->get<std::string>() : mv->is_number() ? mv->dump() : std::string();
    const std::string_view t = trim(s);
    double v = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end
    // pointer is compared too: " 12.5 " is read as 12.5 after trimming, while "12abc" is refused.
    // The finite test is needed because "inf" and "nan" parse successfully.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) {
        r.error = "messageValue is not a number";
        return r;
    }
    r.value = v;
    return r;
}

Read<int64_t> TimeText(std::string_view text) {
    Read<int64_t> r;
    const std::string_view t = trim(text);
    int64_t v = 0;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars does not accept a leading plus, so it is stepped over and "+1700" reads as 1700.
    // A number too large for 64 bits sets ec and is reported as an error.
    if (!t.empty() && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (t.empty() || ec != std::errc() || p != e) {
        r.error = "the time answer is not a whole number";
        return r;
    }
    r.value = v;
    return r;
}

std::string ErrorReport(std::string_view body, const std::string& transportError) {
    std::string ignored;
    if (body.size() <= kMaxAnswer) {
        json j = json::parse(body.begin(), body.end(), nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            auto it = j.find("error");
            // A transport error "HTTP 500" with the body {"error":"busy"} becomes "HTTP 500:
            // busy". The service's message is cut to 300 bytes; with an unusable body the
            // transport error is returned alone.
            if (it != j.end() && it->is_string()) return transportError + ": " + it->get<std::string>().substr(0, 300);
        }
    }
    return transportError;
}

} // namespace game::OnlineAnswers
