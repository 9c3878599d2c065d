/*
 * Turns layout JSON into boxes and applies those boxes to UI objects. Layout::load reads a
 * resource through parse, which walks the pages and keeps each box in one map under "page.name";
 * the read helpers report a bad field and fall back, so the rest of the box survives. LayoutPage
 * looks a box up, builds the object with a UiKit builder and, except for a cover, calls shapeRect
 * for what that builder has no parameter for: another pivot, a span or insets.
 */
#include "scenes/ui/Layout.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "scenes/ui/UiKit.h"
#include "engine/core/Log.h"

namespace content::ui {

namespace {

// An unknown name gives nullopt without a message; readColor reports it, since it knows the field.
std::optional<eng::Color> paletteColor(const std::string& name) {
    static const std::map<std::string, eng::Color> kPalette = {
        {"ink", palette::ink},           {"paper", palette::paper},   {"frame", palette::frame},
        {"turquoise", palette::turquoise}, {"saffron", palette::saffron}, {"pomegranate", palette::pomegranate},
        {"night", palette::night},       {"white", eng::Color::white()}};
    auto it = kPalette.find(name);
    if (it == kPalette.end()) return std::nullopt;
    return it->second;
}

// A colour is a palette name, "#RRGGBB", "#RRGGBB 0.45" (with alpha), or [r, g, b, a] in 0..1.
std::optional<eng::Color> readColor(const eng::JsonReader& box, const std::string& key) {
    // A missing colour is no error: it stays unset, and colorOr or fillOr later supplies the
    // builder's own default.
    if (!box.has(key)) return std::nullopt;
    const eng::JsonReader c = box.child(key);
    if (c.isArray()) {
        if (c.size() != 4) {
            c.fail("a colour array has four numbers (r, g, b, a)");
            return std::nullopt;
        }
        return eng::Color(c.at(0).asF32(), c.at(1).asF32(), c.at(2).asF32(), c.at(3).asF32());
    }
    const std::string s = c.asStr();
    if (!s.empty() && s[0] == '#') {
        // For "#1F9E96 0.45" this takes "1F9E96". A string that is too short leaves fewer than six
        // characters, and a digit that is not hex stops strtoul before the end; the check below
        // catches both.
        const std::string hex = s.substr(1, 6);
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
        if (hex.size() != 6 || end != hex.c_str() + 6) {
            c.fail("'" + s + "' is not a colour (#RRGGBB)");
            return std::nullopt;
        }
        float alpha = 1.0f;
        if (s.size() > 7) {
            char* aend = nullptr;
            alpha = std::strtof(s.c_str() + 7, &aend);
            // The alpha needs a blank before it and nothing after it: "#1F9E96 0.45" gives 0.45,
            // while "#1F9E960.45", "#1F9E96 0.45x" and a lone trailing blank are refused.
            if (s[7] != ' ' || aend == s.c_str() + 7 || *aend != '\0') {
                c.fail("'" + s + "' is not a colour (#RRGGBB or #RRGGBB alpha)");
                return std::nullopt;
            }
        }
        return eng::Color::hex(static_cast<uint32_t>(rgb), alpha);
    }
    if (auto p = paletteColor(s)) return p;
    c.fail("'" + s + "' is neither a palette colour nor #RRGGBB");
    return std::nullopt;
}

// A value of the wrong shape is reported and then replaced by the fallback, so the caller can go
// on with the other fields.
eng::Vec2 readVec2(const eng::JsonReader& box, const std::string& key, eng::Vec2 fallback) {
    if (!box.has(key)) return fallback;
    const eng::JsonReader v = box.child(key);
    if (!v.isArray() || v.size() != 2) {
        box.failField(key, "wants two numbers [x, y]");
        return fallback;
    }
    return {v.at(0).asF32(), v.at(1).asF32()};
}

LayoutBox readBox(const eng::JsonReader& r) {
    static const std::set<std::string> kFields = {"anchor", "pos", "size", "step", "font", "radius", "border", "pivot", "anchorMax", "inset",
                                                  "color", "fill", "text", "plain", "comment"};
    // A misspelt field would otherwise be ignored in silence. "comment" is accepted here but not
    // read into the box.
    for (const std::string& k : r.keys())
        if (kFields.count(k) == 0) r.failField(k, "is not a layout field");
    LayoutBox b;
    b.anchor = readVec2(r, "anchor", b.anchor);
    b.pos = readVec2(r, "pos", b.pos);
    b.size = readVec2(r, "size", b.size);
    b.step = readVec2(r, "step", b.step);
    b.font = r.optF32("font", 0.0f);
    b.radius = r.optF32("radius", 0.0f);
    b.border = r.optF32("border", b.border);
    // Both need the anchor read first, as it is their fallback: a malformed pivot lands on the
    // anchor point, where makeRect has it anyway, and a malformed anchorMax gives a span of zero
    // width.
    if (r.has("pivot")) b.pivot = readVec2(r, "pivot", b.anchor);
    if (r.has("anchorMax")) b.anchorMax = readVec2(r, "anchorMax", b.anchor);
    if (r.has("inset")) {
        const eng::JsonReader v = r.child("inset");
        if (!v.isArray() || v.size() != 4) {
            r.failField("inset", "wants four numbers [left, bottom, right, top]");
        } else {
            b.inset = std::array<float, 4>{v.at(0).asF32(), v.at(1).asF32(), v.at(2).asF32(), v.at(3).asF32()};
        }
    }
    // The conflict is only reported and both values stay in the box; shapeRect then follows the
    // inset.
    if (b.inset && b.anchorMax) r.fail("has both 'inset' and 'anchorMax'");
    b.color = readColor(r, "color");
    b.fill = readColor(r, "fill");
    if (r.has("text") && r.has("plain")) r.fail("has both 'text' and 'plain'");
    // "text" wins when both are given. The string is stored in logical order, and `shaped` tells
    // label() to run it through fa.
    if (r.has("text")) {
        b.text = r.str("text");
        b.shaped = true;
    } else {
        b.text = r.optStr("plain");
    }
    return b;
}

// What a box says beyond its anchor point: another pivot, a span, or insets.
void shapeRect(eng::GameObject& g, const LayoutBox& b, int i) {
    // Called after the object has its plain placement. A box with none of the three optional
    // fields leaves that placement as it is.
    eng::RectTransform& rt = eng::RectTransform::of(g);
    if (b.pivot) rt.setPivot(*b.pivot);
    if (b.inset) {
        rt.stretch((*b.inset)[0], (*b.inset)[1], (*b.inset)[2], (*b.inset)[3]);
    } else if (b.anchorMax) {
        // Size and position are set again because they now relate to a span, not a point. With
        // anchor x 0, anchorMax x 1 and size x -40, the width is the parent's less 40.
        rt.setAnchors(b.anchor, *b.anchorMax).setSizeDelta(b.size).setAnchoredPosition(b.at(i));
    }
}

} // namespace

std::string LayoutBox::label() const { return shaped ? fa(text) : text; }

Layout Layout::parse(const eng::JsonReader& r) {
    Layout layout;
    layout.m_file = r.file();
    const eng::JsonReader pages = r.child("pages");
    if (!pages.isObject()) {
        // A file with no "pages" at all passes quietly here and gives an empty layout; box() then
        // reports what the builders ask for.
        if (pages.exists()) pages.fail("wants an object of pages");
        return layout;
    }
    for (const std::string& page : pages.keys()) {
        const eng::JsonReader boxes = pages.child(page);
        if (!boxes.isObject()) {
            boxes.fail("wants an object of boxes by name");
            continue;
        }
        for (const std::string& name : boxes.keys()) {
            // A page may carry a note under this name, so no box can be called "comment".
            if (name == "comment") continue;
            const eng::JsonReader b = boxes.child(name);
            if (!b.isObject()) {
                b.fail("wants an object (anchor, pos, size, ...)");
                continue;
            }
            // Box "title" of page "shop" is kept as "shop.title". box() builds the same key, so
            // the two must change together.
            layout.m_boxes[page + "." + name] = readBox(b);
        }
    }
    return layout;
}

bool Layout::isLayoutResource(const std::string& resourcePath) {
    // Only the part after the last slash counts: "market/Layout" and a bare "Layout" match,
    // "market/Layouts" does not.
    const std::size_t slash = resourcePath.rfind('/');
    return resourcePath.substr(slash == std::string::npos ? 0 : slash + 1) == "Layout";
}

Layout Layout::load(const std::string& resourcePath) {
    // Read field by field so one bad box costs only that box, not the page.
    std::optional<Layout> read = eng::Resources::loadKeepingWhatReads<Layout>(resourcePath, &Layout::parse, nullptr);
    Layout layout = read ? std::move(*read) : Layout{};
    // Set after the read because a failed one leaves a fresh Layout with no file name, and box()
    // puts the name in its errors.
    layout.m_file = eng::Resources::pathOf(resourcePath).string();
    return layout;
}

const LayoutBox& Layout::box(const std::string& page, const std::string& name) const {
    // Static, so the reference returned for a missing box stays valid after the call. Its size is
    // zero and its anchor the middle of the parent.
    static const LayoutBox kEmpty;
    auto it = m_boxes.find(page + "." + name);
    if (it != m_boxes.end()) return it->second;
    // insert().second is true only when the key is new, which keeps the log to one line per box
    // and Layout.
    if (m_reported.insert(page + "." + name).second)
        eng::Log::error(m_file + ": field 'pages." + page + "." + name + "': missing (a builder asks for this box)");
    return kEmpty;
}

eng::GameObject& LayoutPage::rect(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const {
    const LayoutBox& b = (*this)[boxName];
    // Item i is moved by i steps: with pos {10, 20} and step {0, -30}, item 2 sits at {10, -40}.
    auto& g = makeRect(parent, objectName, b.anchor, b.at(i), b.size);
    shapeRect(g, b, i);
    return g;
}

eng::GameObject& LayoutPage::tile(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const {
    auto& g = rect(parent, objectName, boxName, i);
    const LayoutBox& b = (*this)[boxName];
    // A box without a fill still gets its Image, painted clear.
    addPanel(g, b.fillOr(eng::Color::clear()), b.radius);
    return g;
}

eng::GameObject& LayoutPage::panel(eng::GameObject& parent, const std::string& objectName, const std::string& boxName) const {
    const LayoutBox& b = (*this)[boxName];
    // Here `color` is the frame and `fill` the body. The box's radius is not used, since
    // makeFramedPanel has corner sizes of its own.
    auto& g = makeFramedPanel(parent, objectName, b.anchor, b.pos, b.size, b.fillOr(palette::paper), b.colorOr(palette::frame), b.border);
    shapeRect(g, b, 0);
    return g;
}

eng::Text& LayoutPage::label(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const {
    const LayoutBox& b = (*this)[boxName];
    eng::Text& t = makeLabel(parent, objectName, b.label(), b.font, b.colorOr(palette::ink), b.anchor, b.at(i), b.size);
    shapeRect(t.gameObject(), b, i);
    return t;
}

eng::Button& LayoutPage::button(eng::GameObject& parent, const std::string& objectName, const std::string& boxName, int i) const {
    // Goes through the free makeButton, so a button built later from a copied box comes out the
    // same.
    return makeButton(parent, objectName, (*this)[boxName], i);
}

void place(eng::GameObject& g, const LayoutBox& b, int i) {
    // Starts from the plain placement, as makeRect does for a new object, and then applies the
    // optional fields in the same order.
    eng::RectTransform::of(g).place(b.anchor, b.at(i), b.size);
    shapeRect(g, b, i);
}

eng::Button& makeButton(eng::GameObject& parent, const std::string& name, const LayoutBox& b, int i) {
    eng::Button& button = makeButton(parent, name, b.label(), b.anchor, b.at(i), b.size, b.fillOr(palette::turquoise), b.colorOr(eng::Color::white()));
    shapeRect(button.gameObject(), b, i);
    // The UiKit builder has already sized the label from the button's height; a font of 0 means
    // that size is kept.
    if (b.font > 0.0f)
        if (eng::Text* t = button.gameObject().getComponentInChildren<eng::Text>()) t->setFontSize(b.font);
    return button;
}

eng::GameObject& LayoutPage::cover(eng::GameObject& parent, const std::string& objectName, const std::string& boxName) const {
    const LayoutBox& b = (*this)[boxName];
    // Only fill and radius are taken from the box; its anchor, pos, size and inset have no effect
    // on a cover.
    auto& g = makeFill(parent, objectName);
    addPanel(g, b.fillOr(eng::Color::clear()), b.radius);
    return g;
}

} // namespace content::ui
