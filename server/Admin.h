#pragma once
// The admin commands: change title data, remote values and gift codes in the
// store, also while servers run on it (they read the store on every request).
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

struct AdminResult final {
    int exitCode = 0;
    std::string output; // for stdout (success) or stderr (failure)
};

[[nodiscard]] AdminResult runAdmin(Storage& storage, const std::vector<std::string>& words);

} // namespace server
