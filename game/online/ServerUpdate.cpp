#include "game/online/ServerUpdate.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "game/frame/UserData.h"

namespace game {

// The result has at least one piece and at most 64: an empty string gives {0}, and "1.2.x" gives
// {1, 2, 0}.
std::vector<long long> ServerUpdate::GetNumbers(const std::string& version) {
    std::vector<long long> out;
    size_t start = 0;
    for (;;) {
        const size_t dot = version.find('.', start);
        const std::string piece = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long long v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // The end pointer must be checked as well, since from_chars accepts "3b" as 3 and stops at
        // the letter.
        if (piece.empty() || ec != std::errc() || p != piece.data() + piece.size()) {
            eng::Log::warning("version '" + version.substr(0, 64) + "': the piece '" + piece.substr(0, 32) +
                              "' is not a whole number; it counts as 0");
            v = 0;
        }
        out.push_back(v);
        if (dot == std::string::npos) break;
        start = dot + 1;
        if (out.size() >= 64) break;
    }
    return out;
}

bool ServerUpdate::IsVersion(const std::string& version) {
    int pieces = 0;
    size_t digits = 0;
    for (const char c : version) {
        if (c >= '0' && c <= '9') {
            if (++digits > 9) return false;
        } else if (c == '.' && digits > 0) {
            digits = 0;
            ++pieces;
        } else {
            return false;
        }
    }
    return digits > 0 && pieces + 1 <= 8;
}

bool ServerUpdate::IsUpdateLink(const std::string& link) {
    if (link.size() > 2048) return false;
    for (const char c : link)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}

// The first differing piece decides, as a number: server "1.10" beats installed "1.9", and "1.2.1"
// beats "1.2". Extra installed pieces are not looked at, as they can't make the server's version
// higher.
bool ServerUpdate::NewIsHigher(const std::string& currentV, const std::string& serverV) {
    const std::vector<long long> cur = GetNumbers(currentV);
    const std::vector<long long> srv = GetNumbers(serverV);
    for (size_t i = 0; i < srv.size(); ++i) {
        // An installed version with fewer pieces reads its missing ones as 0.
        const long long c = i < cur.size() ? cur[i] : 0;
        if (srv[i] != c) return srv[i] > c;
    }
    return false;
}

std::string ServerUpdate::LastForce() { return UserData::GetString("GameLastForceVersion", ""); }
void ServerUpdate::SetLastForce(const std::string& v) { UserData::SetString("GameLastForceVersion", v); }

void ServerUpdate::CheckUpdates(const std::function<void(bool haveUpdate, bool force)>& result) {
    auto& remote = eng::Analytics::client();
    const std::string force = remote.remoteConfigValue("ForceUV");
    if (IsVersion(force)) SetLastForce(force);
    else if (!force.empty()) eng::Log::warning("ForceUV '" + force.substr(0, 64) + "' is not a version; ignored");
    const std::string available = remote.remoteConfigValue("AvailableUV");
    const std::string installed = InstalledVersion.empty() ? eng::Application::version() : InstalledVersion;
    const std::string last = LastForce();
    if (IsVersion(last) && NewIsHigher(installed, last)) {
        if (result) result(true, true);
        return;
    }
    const bool haveUpdate = !available.empty() && NewIsHigher(installed, available);
    if (result) result(haveUpdate, false);
}

} // namespace game
