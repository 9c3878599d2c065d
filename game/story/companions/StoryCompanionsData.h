#pragma once
// The street's companions as data: who they are, where they stand, when they
// first appear, and their stages: what each looks like, what the next one
// costs, the talk before its purchase and the thanks after it. The street's
// builder places every companion the file lists with one component; nothing
// of a companion is written in code.
//
// Loading checks the whole file and reports every problem located
// ("story/Companions.json: Companions[1].Stages[2].Price: ..."); a companion
// with a problem is left out, the others are kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/SpriteShape.h"

namespace eng {
class JsonReader;
}

namespace game {

class StoryCompanionsData final {
public:
    // One shape of a stage's look, in the companion's own units (feet at 0,
    // facing right); a part with Parts is a group moved as one.
    struct Part final {
        std::string Name;
        eng::SpriteShape Shape = eng::SpriteShape::Rectangle;
        eng::Vec2 At{};
        eng::Vec2 Size{1.0f, 1.0f};
        eng::Color Colour = eng::Color::white();
        int Order = 20;
        float Corner = 0.0f; // rounded rectangles only
        std::vector<Part> Parts;
        [[nodiscard]] bool isGroup() const { return !Parts.empty(); }
    };

    struct Stage final {
        int Number = 0;
        // Stages after the first are bought; the first comes with StartEvent.
        int Price = 0;
        // The part of a shop day's takings the stage adds at the day's end (0 .. 0.5).
        float Share = 0.0f;
        std::string Title;        // logical Persian; the purchase page's name of it, "$" breaks the line
        std::string Icon;         // picture on the purchase page
        std::string Tag;          // logical Persian; the word on the buy button, before the price
        std::string Conversation; // played before the purchase is asked
        std::string Thanks;       // played once it is paid (may be empty)
        std::vector<Part> Art;
        std::string Where; // "Companions[0].Stages[1]"
    };

    struct Companion final {
        std::string Name; // object name and the stored flags' prefix: Name + "BuyDone" + stage
        std::string Avatar;
        float Height = 2.5f;
        float X = 0.0f;
        bool FacingLeft = false;
        std::string StartEvent;
        float TagLift = 3.2f; // the buy button's height over the feet, in street units
        std::vector<Stage> Stages;
        std::string Where; // "Companions[0]"
    };

    std::vector<Companion> Companions;
    std::string ResourcePath;

    // A price above this is a slip of the keyboard: no day in the shop comes near it.
    static constexpr int kMaxPrice = 100000;
    static constexpr int kMaxStages = 8;

    [[nodiscard]] const Companion* find(const std::string& name) const;

    [[nodiscard]] static StoryCompanionsData Parse(const eng::JsonReader& r);
    // Loads content/<resourcePath>.json; problems are logged and appended to
    // `errors`. Null only when the file is missing or is not JSON at all.
    [[nodiscard]] static std::shared_ptr<const StoryCompanionsData> Load(const std::string& resourcePath,
                                                                         std::vector<std::string>* errors = nullptr);
};

} // namespace game
