#pragma once
// The two ways the street's builders draw: a shape or a picture, as a named
// child at a local position with its sorting order.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteShape.h"

namespace content::story {

inline eng::SpriteRenderer& shape(eng::GameObject& parent, const std::string& name, eng::SpriteShape s, eng::Vec3 pos,
                                  eng::Vec2 size, eng::Color c, int order) {
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition(pos);
    auto& r = g.addComponent<eng::SpriteRenderer>(s, size, c);
    r.setSortingOrder(order);
    return r;
}

inline eng::SpriteRenderer& picture(eng::GameObject& parent, const std::string& name, const std::string& png, eng::Vec3 pos,
                                    eng::Vec2 size, int order) {
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition(pos);
    auto& r = g.addComponent<eng::SpriteRenderer>(png, size);
    r.setSortingOrder(order);
    return r;
}

} // namespace content::story
