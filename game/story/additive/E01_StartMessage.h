#pragma once
// Ties a checkpoint of the first episode to a shop day: the way into the
// round notes that its end matters, and back on the street the end event is
// announced and the next checkpoint reached, once.
#include <string>

#include "engine/core/Component.h"

namespace game {

class E01_StartMessage final : public eng::Component {
public:
    std::string StartEvent;
    std::string EndEvent;

    void OnPlayMarketClick();
    void start() override;
};

} // namespace game
