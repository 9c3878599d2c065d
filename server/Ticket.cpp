/*
 * Issues and checks signed session tickets. makeTicket joins the version, player id and expiry and
 * appends an HMAC of that text; checkTicket computes the HMAC again over the received text and
 * reads the expiry and id only once it matches. Both calls need the same secret.
 */
#include "server/Ticket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>

namespace server {

namespace {

std::string toHex(const unsigned char* p, std::size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += hex[p[i] >> 4];
        out += hex[p[i] & 15];
    }
    return out;
}

std::string sign(const std::string& body, const std::string& secret) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(body.data()),
             body.size(), mac, &len) == nullptr)
        throw std::runtime_error("cannot sign a session ticket");
    // Only the len bytes HMAC wrote are used: 32 for SHA-256, so 64 hex digits.
    return toHex(mac, len);
}

} // namespace

std::string makeTicket(const std::string& playerId, long long expiresAt, const std::string& secret) {
    const std::string body = "v1." + playerId + "." + std::to_string(expiresAt);
    return body + "." + sign(body, secret);
}

std::optional<std::string> checkTicket(const std::string& ticket, long long now, const std::string& secret) {
    if (ticket.size() > 512 || ticket.rfind("v1.", 0) != 0) return std::nullopt;
    const auto sigDot = ticket.rfind('.');
    // The search starts past "v1.". In "v1.ab.170.SIG" idDot is 5 and sigDot is 9; with one dot
    // fewer the two coincide and the ticket is refused.
    const auto idDot = ticket.find('.', 3);
    if (sigDot == std::string::npos || idDot == std::string::npos || idDot >= sigDot) return std::nullopt;
    const std::string body = ticket.substr(0, sigDot);
    const std::string given = ticket.substr(sigDot + 1);
    const std::string wanted = sign(body, secret);
    // CRYPTO_memcmp reads wanted.size() bytes from both sides, so the lengths are compared first.
    // Its time does not depend on where the bytes differ.
    if (given.size() != wanted.size() || CRYPTO_memcmp(given.data(), wanted.data(), wanted.size()) != 0) return std::nullopt;
    long long expires = 0;
    const char* first = ticket.data() + idDot + 1;
    const char* last = ticket.data() + sigDot;
    auto [p, ec] = std::from_chars(first, last, expires);
    // The number must fill the whole field, and a ticket is already expired in the second it
    // names.
    if (ec != std::errc() || p != last || expires <= now) return std::nullopt;
    std::string id = ticket.substr(3, idDot - 3);
    if (id.empty()) return std::nullopt;
    return id;
}

std::string newSecret() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the system's random generator failed");
    return toHex(bytes, sizeof bytes);
}

} // namespace server
