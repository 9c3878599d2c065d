#pragma once
// What the back-end keeps: players, title data, remote values, gift codes and
// their redemptions, and the server's own settings (the session secret, the
// title id). The servers hold no state of their own, so several of them can
// share one store. Every method is safe to call from many threads at once.
//
// Both stores give the same answers for the same calls: a text argument that
// is not clean UTF-8 without NUL (see Text.h) throws std::invalid_argument
// before anything is stored; a failure of the store itself throws StoreError.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Gift final {
    int category = 0;
    int item = 0;
    std::string reason;
    friend bool operator==(const Gift&, const Gift&) = default;
};

struct GiftCodeInfo final {
    std::string code;
    int usesLeft = 0;
    Gift gift;
};

struct RedemptionInfo final {
    std::string playerId;
    std::string requestId;
    long long at = 0; // Unix seconds
};

class Storage {
public:
    virtual ~Storage() = default;
    // The player id of the account with this custom id; a new account is made
    // when there is none and `create` is set (std::nullopt otherwise).
    [[nodiscard]] virtual std::optional<std::string> login(const std::string& customId, bool create) = 0;
    // All title data, or only the listed keys that exist.
    [[nodiscard]] virtual std::map<std::string, std::string> titleData(const std::vector<std::string>* keys) = 0;
    virtual void setTitleData(const std::string& key, const std::string& value) = 0;
    virtual void removeTitleData(const std::string& key) = 0;
    [[nodiscard]] virtual std::map<std::string, std::string> remoteValues() = 0;
    virtual void setRemote(const std::string& key, const std::string& value) = 0;
    virtual void removeRemote(const std::string& key) = 0;
    // Adds a code (or replaces its gift and resets its uses).
    virtual void addGiftCode(const std::string& code, int uses, const Gift& gift) = 0;
    // Takes one use of the code for a player, atomically across threads and
    // processes, and records the redemption with it in one transaction: the
    // gift, or std::nullopt when the code is unknown, used up or already
    // redeemed by this player. A repeated (player, request id) gives the gift
    // of that first redemption again without taking a use.
    [[nodiscard]] virtual std::optional<Gift> redeem(const std::string& code, const std::string& playerId,
                                                     const std::string& requestId) = 0;
    [[nodiscard]] virtual std::optional<int> usesLeft(const std::string& code) = 0;
    [[nodiscard]] virtual std::vector<GiftCodeInfo> giftCodes() = 0;
    [[nodiscard]] virtual std::vector<RedemptionInfo> redemptions(const std::string& code) = 0;
    // The secret that signs session tickets, made at the first call.
    [[nodiscard]] virtual std::string sessionSecret() = 0;
    // A new secret: every ticket signed before is refused from now on.
    virtual void rotateSessionSecret() = 0;
    // A server setting (std::nullopt when unset).
    [[nodiscard]] virtual std::optional<std::string> setting(const std::string& key) = 0;
    virtual void setSetting(const std::string& key, const std::string& value) = 0;
    // The number of the last schema migration applied.
    [[nodiscard]] virtual int schemaVersion() = 0;
    // Throws StoreError when the store does not answer a trivial query.
    virtual void ping() = 0;
};

// Throws std::invalid_argument naming `what` unless `s` is clean text.
void requireCleanText(const std::string& s, const char* what);

} // namespace server
