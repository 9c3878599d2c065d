// Version texts from the remote configuration over any bytes: the comparison
// is a strict order on what it reads (never both ways), and never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/online/ServerUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string in = fuzz::text(data, size);
    const std::size_t cut = in.find('\n');
    const std::string a = in.substr(0, cut);
    const std::string b = cut == std::string::npos ? std::string("1.0") : in.substr(cut + 1);
    (void)game::ServerUpdate::GetNumbers(a);
    fuzz::check(!(game::ServerUpdate::NewIsHigher(a, b) && game::ServerUpdate::NewIsHigher(b, a)));
    fuzz::check(!game::ServerUpdate::NewIsHigher(a, a));
    return 0;
}
