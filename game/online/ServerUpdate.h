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

    [[nodiscard]] static std::string LastForce();
    static void SetLastForce(const std::string& v);
    // The installed version (tests replace it; by default the application's).
    static inline std::string InstalledVersion;
};

} // namespace game
