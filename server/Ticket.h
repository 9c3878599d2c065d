#pragma once
// Session tickets: the player id and an expiry, signed with HMAC-SHA256 by the
// store's session secret. The text is "v1.<player id>.<expiry, Unix seconds>.<signature, hex>";
// a player id never holds a dot (it is hex).
#include <optional>
#include <string>

namespace server {

[[nodiscard]] std::string makeTicket(const std::string& playerId, long long expiresAt, const std::string& secret);
// The player id of a ticket signed with `secret` that has not expired at `now`.
[[nodiscard]] std::optional<std::string> checkTicket(const std::string& ticket, long long now, const std::string& secret);
// 32 random bytes from the system's generator, as 64 hex digits.
[[nodiscard]] std::string newSecret();

} // namespace server
