#pragma once
// What the back-end keeps: players, title data, remote values and gift codes.
// The servers hold no state of their own, so several of them can share one
// store. Every method is safe to call from many threads at once.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Gift final {
    int category = 0;
    int item = 0;
    std::string reason;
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
    // Takes one use of the code, atomically across threads and processes: the
    // gift, or std::nullopt when the code is unknown or used up.
    [[nodiscard]] virtual std::optional<Gift> redeem(const std::string& code) = 0;
    [[nodiscard]] virtual std::optional<int> usesLeft(const std::string& code) = 0;
};

} // namespace server
