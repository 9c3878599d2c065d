#pragma once
// A scene's HUD and pages as data (a `<folder>/Layout.json` beside the scene's
// other content): where each panel, label and button sits, its size, font
// size, colours and fixed text. The builders read it by page and name; what a
// component does stays in C++.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace content::ui {

struct LayoutBox final {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pos{};
    eng::Vec2 size{};
    // Between repeated items (slots, rows): item i sits at pos + i * step.
    eng::Vec2 step{};
    float font = 0.0f;
    float radius = 0.0f;
    float border = 6.0f; // a framed panel's frame
    // Where the box turns and grows from, when not its anchor point.
    std::optional<eng::Vec2> pivot;
    // Stretched between `anchor` and `anchorMax` of its parent; `size` is then what it adds to that span.
    std::optional<eng::Vec2> anchorMax;
    // Fills its parent less these insets: left, bottom, right, top.
    std::optional<std::array<float, 4>> inset;
    std::optional<eng::Color> color; // text, or the shape's own colour
    std::optional<eng::Color> fill;  // a button's or panel's body
    // Fixed text: `text` is logical Persian (shaped for display), `plain` is shown as written.
    std::string text;
    bool shaped = false;

    [[nodiscard]] eng::Vec2 at(int i) const { return {pos.x + step.x * static_cast<float>(i), pos.y + step.y * static_cast<float>(i)}; }
    [[nodiscard]] std::string label() const;
    [[nodiscard]] eng::Color colorOr(eng::Color fallback) const { return color.value_or(fallback); }
    [[nodiscard]] eng::Color fillOr(eng::Color fallback) const { return fill.value_or(fallback); }
};

class Layout final {
public:
    // A layout file is named Layout in its folder: market/Layout, story/Layout, ...
    [[nodiscard]] static bool isLayoutResource(const std::string& resourcePath);

    // Reads the layout file; every problem is logged naming the file and the field,
    // and what could not be read falls back to an empty box.
    [[nodiscard]] static Layout load(const std::string& resourcePath);
    [[nodiscard]] static Layout parse(const eng::JsonReader& r);

    // The box `name` of `page`; a missing one is logged once and is empty.
    [[nodiscard]] const LayoutBox& box(const std::string& page, const std::string& name) const;
    [[nodiscard]] std::size_t size() const { return m_boxes.size(); }

private:
    std::string m_file;
    std::map<std::string, LayoutBox> m_boxes;
    // A box asked for by every slot of a row is reported once, not per slot.
    mutable std::set<std::string> m_reported;
};

// A box applied to an object already built (a template's host, a label inside a button).
void place(eng::GameObject& g, const LayoutBox& b, int i = 0);
// A button as a box describes it; a builder that runs later (a template) keeps a copy of the box.
eng::Button& makeButton(eng::GameObject& parent, const std::string& name, const LayoutBox& b, int i = 0);

// One page's view of the layout, so builders name only the box.
class LayoutPage final {
public:
    LayoutPage(const Layout& layout, std::string page) : m_layout(layout), m_page(std::move(page)) {}
    [[nodiscard]] const LayoutBox& operator[](const std::string& name) const { return m_layout.box(m_page, name); }

    // Each builds an object named like its box; the `objectName, boxName, i` forms build
    // item i of a repeated box under its own name.
    eng::GameObject& rect(eng::GameObject& parent, const std::string& name) const { return rect(parent, name, name, 0); }
    eng::GameObject& rect(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const;
    eng::GameObject& panel(eng::GameObject& parent, const std::string& name) const { return panel(parent, name, name); }
    eng::GameObject& panel(eng::GameObject& parent, const std::string& objectName, const std::string& boxName) const;
    eng::Text& label(eng::GameObject& parent, const std::string& name) const { return label(parent, name, name, 0); }
    eng::Text& label(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const;
    eng::Button& button(eng::GameObject& parent, const std::string& name) const { return button(parent, name, name, 0); }
    eng::Button& button(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const;
    // A rectangle painted with the box's fill and corner radius (a tag, a band, a badge).
    eng::GameObject& tile(eng::GameObject& parent, const std::string& name) const { return tile(parent, name, name, 0); }
    eng::GameObject& tile(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const;
    // A child filling its parent, painted with the box's fill (a page's dimming, a loading page's ground).
    eng::GameObject& cover(eng::GameObject& parent, const std::string& objectName, const std::string& boxName) const;

private:
    const Layout& m_layout;
    std::string m_page;
};

} // namespace content::ui
