// The remote configuration file over any bytes: values, or an error in the
// log and no values; never a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "game/services/FileAnalyticsClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuzz_remote_config_" + std::to_string(::getpid()));
    static const bool made = std::filesystem::create_directories(dir) || std::filesystem::is_directory(dir);
    fuzz::check(made);
    {
        std::ofstream out(dir / "remote_config.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    game::FileAnalyticsClient client(dir);
    client.initialize();
    (void)client.remoteConfigValue("CServer");
    (void)client.remoteConfigValue("");
    return 0;
}
