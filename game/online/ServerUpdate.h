#pragma once
// Whether the installed version must or may be updated, from the remote
// values "ForceUV" and "AvailableUV". A forced version, once announced, is
// kept (per user) and keeps forcing until another announcement replaces it.
#include <functional>
#include <string>
#include <vector>

namespace game {

class ServerUpdate final {
public:
    ServerUpdate() = delete;

    static void CheckUpdates(const std::function<void(bool haveUpdate, bool force)>& result);
    // Whether serverV is higher than currentV, piece by piece as numbers.
    [[nodiscard]] static bool NewIsHigher(const std::string& currentV, const std::string& serverV);
    // The pieces as numbers; a piece that is not a decimal integer reads as 0.
    [[nodiscard]] static std::vector<long long> GetNumbers(const std::string& version);
    // A version as the configuration may announce it: 1 to 8 whole numbers of
    // at most 9 digits, with dots between. A forced update names only such a
    // version: what is kept for good must not lock the game out by a typo.
    [[nodiscard]] static bool IsVersion(const std::string& version);
    // Where an update prompt may send the player: an http(s) address.
    [[nodiscard]] static bool IsUpdateLink(const std::string& link);

    [[nodiscard]] static std::string LastForce();
    static void SetLastForce(const std::string& v);
    // The installed version (tests replace it; by default the application's).
    static inline std::string InstalledVersion;
};

} // namespace game
