#pragma once
// Readers of what the outside services answer. Each takes the raw text and
// either gives the value or says what was wrong with it; none trusts the
// text's size, shape or encoding.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::OnlineAnswers {

template <class T>
struct Read final {
    std::optional<T> value;
    std::string error; // set when !value
};

struct Login final {
    std::string playerId;
    // Empty when the server gave none (or one that is not a ticket).
    std::string ticket;
};
// {"player_id": "...", "session_ticket": "..."} of a login. A player id is 1 to
// 64 characters of letters, digits, '-' and '_' (what the back-end makes);
// anything else is refused, so a hostile answer cannot put pages of text on screen.
[[nodiscard]] Read<Login> LoginResult(std::string_view text);
// {"data": {key: text}} of title data; values that are not texts are skipped.
[[nodiscard]] Read<std::map<std::string, std::string>> TitleData(std::string_view text);
// {"values": {key: text}} of the remote configuration.
[[nodiscard]] Read<std::map<std::string, std::string>> RemoteValues(std::string_view text);
// The "messageValue" of a cloud function's {"result": {...}}, as milliseconds.
[[nodiscard]] Read<double> CloudMessageValue(std::string_view text);
// The time web service's plain-text 64-bit integer (blanks around it allowed).
[[nodiscard]] Read<int64_t> TimeText(std::string_view text);
// The error text of a failed back-end call ({"error": "..."}), or the
// transport's own text when the body says nothing readable.
[[nodiscard]] std::string ErrorReport(std::string_view body, const std::string& transportError);

} // namespace game::OnlineAnswers
