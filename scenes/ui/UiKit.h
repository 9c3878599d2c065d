#pragma once
// Small builders for the game's own look: canvases, panels, labels and buttons
// with one palette, so every scene and page looks like the same game.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

namespace palette {
inline constexpr eng::Color ink = eng::Color::hex(0x2B1D14);        // dark walnut, text on light panels
inline constexpr eng::Color paper = eng::Color::hex(0xFFF4DC);      // warm cream panel
inline constexpr eng::Color frame = eng::Color::hex(0x8A4B2A);      // terracotta frame
inline constexpr eng::Color turquoise = eng::Color::hex(0x1F9E96);  // tile turquoise, main buttons
inline constexpr eng::Color saffron = eng::Color::hex(0xF2A93B);    // saffron, highlights
inline constexpr eng::Color pomegranate = eng::Color::hex(0xC7373F); // "no", warnings
inline constexpr eng::Color night = eng::Color::hex(0x1B2A41);      // deep blue backgrounds
} // namespace palette

// A root object with a Canvas (reference 1280x720, matching height).
eng::GameObject& makeCanvas(eng::GameObject& parent, const std::string& name, int sortingOrder);
eng::GameObject& makeCanvasRoot(eng::Scene& scene, const std::string& name, int sortingOrder);

// A child rectangle hung at `anchor` (0..1 of the parent) with its pivot there too.
eng::GameObject& makeRect(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                          eng::Vec2 size);
// A child that fills its parent.
eng::GameObject& makeFill(eng::GameObject& parent, const std::string& name);

eng::Image& addPanel(eng::GameObject& g, eng::Color fill, float radius);
// A framed panel: a frame-coloured rounded rectangle with the fill inset by `border`.
eng::GameObject& makeFramedPanel(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                 eng::Vec2 size, eng::Color fill = palette::paper, eng::Color border = palette::frame,
                                 float borderWidth = 6.0f);

eng::Text& makeLabel(eng::GameObject& parent, const std::string& name, const std::string& utf8, float size, eng::Color color,
                     eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 boxSize);

// A rounded button with a label; returns the Button (its object is `button.gameObject()`).
eng::Button& makeButton(eng::GameObject& parent, const std::string& name, const std::string& label, eng::Vec2 anchor,
                        eng::Vec2 position, eng::Vec2 size, eng::Color fill = palette::turquoise,
                        eng::Color labelColor = eng::Color::white());

// Makes `page` a page for keys and controllers: its controls take the focus
// while it is on top, `first` when it opens, and Back presses `back`.
eng::FocusScope& focusPage(eng::GameObject& page, eng::Selectable* first = nullptr, eng::Selectable* back = nullptr);

// Persian text in presentation forms and display order, for fixed texts of the program.
[[nodiscard]] std::string fa(const std::string& logicalUtf8);

} // namespace content::ui
