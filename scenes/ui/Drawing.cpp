/*
 * Each call adds one new child holding one renderer, placed relative to its parent, and returns
 * the renderer so the caller can go on to round its corners or change it further.
 */
#include "scenes/ui/Drawing.h"

namespace content::ui {

eng::SpriteRenderer& makeShape(eng::GameObject& parent, const std::string& name, eng::SpriteShape shape, eng::Vec3 pos,
                               eng::Vec2 size, eng::Color color, int order) {
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition(pos);
    auto& s = g.addComponent<eng::SpriteRenderer>(shape, size, color);
    s.setSortingOrder(order);
    return s;
}

// The size is given by the caller and not read from the picture, so its proportions must match the
// image's.
eng::SpriteRenderer& makePicture(eng::GameObject& parent, const std::string& name, const std::string& png, eng::Vec3 pos,
                                 eng::Vec2 size, int order) {
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition(pos);
    auto& s = g.addComponent<eng::SpriteRenderer>(png, size);
    s.setSortingOrder(order);
    return s;
}

} // namespace content::ui
