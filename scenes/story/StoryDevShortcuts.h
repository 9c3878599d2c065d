#pragma once
// Development builds only: N plays the current checkpoint as it was recorded
// (raises its recorded events, then reaches the next checkpoint), so the
// street can be walked through before its interactive points exist.
#include "engine/core/Component.h"

namespace content::story {

class StoryDevShortcuts final : public eng::Component {
public:
    void update() override;
    static void PlayCurrentCheckpoint();
};

} // namespace content::story
