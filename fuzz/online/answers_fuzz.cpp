// The readers of the back-end's JSON answers and the time text over any
// bytes: a value or an error text, never both, never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/online/OnlineAnswers.h"
#include "game/online/ServerTime.h"

namespace A = game::OnlineAnswers;

template <class T>
static void sound(const A::Read<T>& r) {
    fuzz::check(r.value.has_value() == r.error.empty());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string in = fuzz::text(data, size);
#if defined(FUZZ_ANSWER_LOGIN)
    auto r = A::LoginResult(in);
    sound(r);
    if (r.value) fuzz::check(!r.value->playerId.empty() && r.value->playerId.size() <= 64 && r.value->ticket.size() <= 512);
    (void)A::ErrorReport(in, "HTTP 400 Bad Request");
#elif defined(FUZZ_ANSWER_TITLE_DATA)
    sound(A::TitleData(in));
#elif defined(FUZZ_ANSWER_REMOTE)
    sound(A::RemoteValues(in));
#elif defined(FUZZ_ANSWER_CLOUD)
    auto r = A::CloudMessageValue(in);
    sound(r);
    if (r.value) (void)game::ServerTime::Format(game::ServerTime::FromUnixMs(*r.value));
#elif defined(FUZZ_ANSWER_TIME)
    auto r = A::TimeText(in);
    sound(r);
    if (r.value) (void)game::ServerTime::Format(game::ServerTime::FromUnixMs(static_cast<double>(*r.value)));
#endif
    return 0;
}
