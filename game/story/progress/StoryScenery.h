#pragma once
// The street's scenery as data: the row of houses and shop fronts, the sign
// boards and the words they carry, and where trees, benches, flower pots and
// lamp posts stand. The builder draws each kind of thing; where it stands,
// which picture a front shows and what a board says are the writer's.
//
// Loading checks the whole file and reports every problem located
// ("story/Scenery.json: Row[3].Width: ..."); what is broken is left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class JsonReader;
}

namespace game {

class StoryScenery final {
public:
    // One building of the row, left to right: a plain house with a door and
    // two windows (lit together at dusk), or a shop front picture.
    struct Building final {
        enum class Kind { House, Front } What = Kind::House;
        std::string Name; // fronts only: the object's name ("OurShop")
        float X = 0.0f;
        float Width = 7.0f;                 // houses only
        eng::Color Wall = eng::Color::white(); // houses only
        std::string Picture;                // fronts only
    };
    struct Sign final {
        std::string Board; // "Tailor": the object "Sign_Tailor", and the name an episode's Signs use
        float X = 0.0f;
        std::string Words; // logical Persian, unless the episode gives the board its own
    };

    std::vector<Building> Row;
    std::vector<Sign> Signs;
    std::vector<float> Trees, Benches, Pots, Lamps;
    std::string ResourcePath;

    [[nodiscard]] const Sign* sign(const std::string& board) const;

    [[nodiscard]] static StoryScenery Parse(const eng::JsonReader& r);
    // Loads content/<resourcePath>.json; problems are logged and appended to
    // `errors`. Null only when the file is missing or is not JSON at all.
    [[nodiscard]] static std::shared_ptr<const StoryScenery> Load(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
};

} // namespace game
