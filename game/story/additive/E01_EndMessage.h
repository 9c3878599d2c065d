#pragma once
// The first episode's end on the street: pays the reward, holds the
// character for a moment, then records the end and plays the closing films.
#include <string>

#include "engine/core/Component.h"

namespace game {

class E01_EndMessage final : public eng::Component {
public:
    static constexpr const char* kEndCinematic = "Story_E01_EndCinematic";

    std::string EndEvent;
    int Reward = 0;
    float Delay = 2.0f;

    void OnEnd();

private:
    bool m_ending = false;
};

} // namespace game
