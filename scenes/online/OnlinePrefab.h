#pragma once
// The online session, its time service and the gift-code phone, built on the
// persistent root; and the connection page scene.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content::online {

void buildOnline(eng::GameObject& coreRoot);
void buildConnectionServerScene(eng::Scene& scene);
// The "ConnectionServer" scene and the run report's "online" section.
void registerOnline(eng::Engine& engine);

} // namespace content::online
