#pragma once
// The device services the persistent root carries for the whole run: the ad
// manager with its ad system and the desktop's house ad page, the share sheet,
// the daily reminders and the native bridge.
#include "engine/core/GameObject.h"

namespace economy {

void buildDeviceServices(eng::GameObject& parent);

} // namespace economy
