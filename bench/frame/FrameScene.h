#pragma once
// The load the frame benchmark measures: active world objects that each
// update every frame, and UI elements under one canvas.
#include <cstddef>

#include "engine/testing/HeadlessWorld.h"

namespace bench {

// `count` objects, each with a component that moves it a little every frame.
void addUpdatingObjects(eng::testing::HeadlessWorld& world, int count);
// `count` world sprites (each object also carries a collider and a plain
// component, as the shop's goods do), spread over and beyond the camera's view.
// Answers how many were added: 0 when this build has no world module.
int addSprites(eng::testing::HeadlessWorld& world, int count);
// `count` UI elements (images and texts, alternating) under a new canvas.
// Answers how many were added: 0 when this build has no UI.
int addUiElements(eng::testing::HeadlessWorld& world, int count);

} // namespace bench
