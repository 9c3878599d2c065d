#pragma once
// The two ways the world is drawn by every builder: a flat shape or a picture,
// as a named child at a local position with its sorting order.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteShape.h"

namespace content::ui {

// A flat shape at `pos` (local to the parent), `size` world units, drawn at `order`.
eng::SpriteRenderer& makeShape(eng::GameObject& parent, const std::string& name, eng::SpriteShape shape, eng::Vec3 pos,
                               eng::Vec2 size, eng::Color color, int order);
eng::SpriteRenderer& makePicture(eng::GameObject& parent, const std::string& name, const std::string& png, eng::Vec3 pos,
                                 eng::Vec2 size, int order);

} // namespace content::ui
