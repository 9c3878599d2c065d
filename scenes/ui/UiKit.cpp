/*
 * Builds the canvases, panels, labels and buttons that pages are made of, as small trees of child
 * objects. makeRect and makeFill create and place a child, addPanel paints it, and the larger
 * builders combine them; since later children draw over earlier ones, the order of creation is the
 * order of layers. Strings are displayed as passed, so Persian text goes through fa before it
 * reaches a label.
 */
#include "scenes/ui/UiKit.h"

#include "engine/core/Scene.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace content::ui {

using eng::Vec2;

eng::GameObject& makeCanvas(eng::GameObject& parent, const std::string& name, int sortingOrder) {
    auto& g = parent.createChild(name);
    auto& c = g.addComponent<eng::Canvas>();
    c.setReferenceResolution({1280, 720}).setMatchWidthOrHeight(1.0f).setSortingOrder(sortingOrder);
    // The returned rect is not used, so this call matters only for what it does to the canvas
    // object.
    eng::RectTransform::of(g);
    return g;
}

eng::GameObject& makeCanvasRoot(eng::Scene& scene, const std::string& name, int sortingOrder) {
    auto& g = scene.createRoot(name);
    auto& c = g.addComponent<eng::Canvas>();
    // The same settings as in makeCanvas; change both together, or pages under a root canvas will
    // scale differently from the others.
    c.setReferenceResolution({1280, 720}).setMatchWidthOrHeight(1.0f).setSortingOrder(sortingOrder);
    eng::RectTransform::of(g);
    return g;
}

eng::GameObject& makeRect(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& g = parent.createChild(name);
    eng::RectTransform::of(g).place(anchor, position, size);
    return g;
}

eng::GameObject& makeFill(eng::GameObject& parent, const std::string& name) {
    auto& g = parent.createChild(name);
    eng::RectTransform::of(g).stretch();
    return g;
}

eng::Image& addPanel(eng::GameObject& g, eng::Color fill, float radius) {
    auto& img = g.addComponent<eng::Image>();
    // A radius of 0 or less gives a plain rectangle.
    img.setShape(radius > 0 ? eng::Image::Shape::RoundedRectangle : eng::Image::Shape::Rectangle).setCornerRadius(radius);
    img.setColor(fill);
    return img;
}

eng::GameObject& makeFramedPanel(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                                 eng::Color fill, eng::Color border, float borderWidth) {
    auto& outer = makeRect(parent, name, anchor, position, size);
    addPanel(outer, border, 22.0f);
    auto& inner = outer.createChild("Fill");
    eng::RectTransform::of(inner).stretch(borderWidth, borderWidth, borderWidth, borderWidth);
    // The inner corners are tighter than the outer ones so the frame follows the curve: a border
    // of 6 gives 22 - 3 = 19. A border of 44 or more brings this to 0 or below, and the fill
    // becomes a plain rectangle.
    addPanel(inner, fill, 22.0f - borderWidth * 0.5f);
    return outer;
}

eng::Text& makeLabel(eng::GameObject& parent, const std::string& name, const std::string& utf8, float size, eng::Color color,
                     Vec2 anchor, Vec2 position, Vec2 boxSize) {
    auto& g = makeRect(parent, name, anchor, position, boxSize);
    auto& t = g.addComponent<eng::Text>();
    t.setText(utf8).setFontSize(size);
    t.setColor(color);
    // The text takes no pointer hits, so a press on a button's label reaches the face behind it.
    t.setRaycastTarget(false);
    return t;
}

eng::Button& makeButton(eng::GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
                        Vec2 position, Vec2 size, eng::Color fill, eng::Color labelColor) {
    auto& g = makeRect(parent, name, anchor, position, size);
    // A darker lip under the face reads as a pressable tile. Children draw over
    // their parent, so the lip and the face are both children, lip first.
    auto& lip = g.createChild("Lip");
    // The insets are left, bottom, right, top: the lip is as tall as the button but sits 6 units
    // lower, so a strip of 6 shows below the face.
    eng::RectTransform::of(lip).stretch(0, -6, 0, 6);
    addPanel(lip, eng::Color(fill.r * 0.62f, fill.g * 0.62f, fill.b * 0.62f, 1.0f), 18.0f).setRaycastTarget(false);
    auto& faceObj = makeFill(g, "Face");
    auto& face = addPanel(faceObj, fill, 18.0f);
    // A soft highlight along the top edge.
    auto& shine = faceObj.createChild("Shine");
    // Covers the upper 45% of the face, less a margin: on a face of 200 by 100 it is 184 wide and
    // 45 - 6 = 39 high.
    eng::RectTransform::of(shine).setAnchors({0.0f, 0.55f}, {1.0f, 1.0f}).setSizeDelta({-16, -6});
    addPanel(shine, eng::Color(1, 1, 1, 0.13f), 14.0f).setRaycastTarget(false);
    auto& button = g.addComponent<eng::Button>();
    // The Button sits on the outer object while its graphic is the face, the one image here that
    // still takes hits.
    button.setTargetGraphic(&face);
    // The font follows the height: a button 100 high gets 46. The label is a child of the face, 2
    // units above its middle.
    makeLabel(faceObj, "Label", label, size.y * 0.46f, labelColor, {0.5f, 0.5f}, {0, 2}, size);
    return button;
}

std::string fa(const std::string& logicalUtf8) {
    // One shaper is made at the first call and shared by all later ones.
    static PersianChar shaper;
    return utf::toUtf8(shaper.DisplayPersianText(utf::toUtf16(logicalUtf8)));
}

} // namespace content::ui

namespace content::ui {

eng::FocusScope& focusPage(eng::GameObject& page, eng::Selectable* first, eng::Selectable* back) {
    // Each call adds a new scope and does not look for one already on the page.
    auto& scope = page.addComponent<eng::FocusScope>();
    scope.first = first;
    scope.back = back;
    return scope;
}

} // namespace content::ui
