#pragma once
// An episode's closing: its films one after the other, then the
// closing message; closing it opens the street again at the saved checkpoint.
#include <vector>

#include "engine/core/Component.h"
#include "game/story/additive/VideoPlayerSystem.h"

namespace game {

class E01_EndCinematic final : public eng::Component {
public:
    // Persian, stored shaped and in display order.
    static constexpr const char* kLine1 = ".ﻦﻛ ﻊﻤﺟ ﻝﻮﭘ ﻭ ﻦﻛ ﺭﺎﻛ ﻩﺯﺎﻐﻣ ﻮﺗ .ﺪﺷ ﻡﺎﻤﺗ ﻝﻭﺍ ﺖﻤﺴﻗ";
    static constexpr const char* kLine2 = "ﻪﺸﻧ کﺎﭘ ﺖﺘﻓﺮﺸﯿﭘ ﺎﺗ ﻦﻜﻧ کﺎﭘ ﻭﺭ ىﺯﺎﺑ ﻩﺪﻣﻮﯿﻧ ىﺯﺎﺑ ﺖﯾﺪﭘﺍ ﺎﺗ";

    std::vector<VideoClip> Clips;
    // The closing message, stored shaped; an episode may give its own.
    std::string Line1 = kLine1;
    std::string Line2 = kLine2;
    int index = 0;

    void start() override;
    void update() override;
    [[nodiscard]] bool MessageShown() const { return m_message; }

private:
    void next();
    bool m_message = false;
};

} // namespace game
