// An audio clip asset over any bytes: a value, or errors naming the file; never a crash.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "audio_clip.json";
    const auto r = fuzz::parseAsset<eng::AudioClip::Description>(fuzz::text(data, size), label, &eng::AudioClip::Parse);
    fuzz::checkResult(r, label);
    if (!r.ok()) return 0;
    const eng::AudioClipPtr clip = eng::AudioClip::Create(r.value->file, r.value->length);
    fuzz::check(clip != nullptr);
    fuzz::check(std::isfinite(clip->lengthAsDouble()) && clip->lengthAsDouble() >= 0.0);
    return 0;
}
