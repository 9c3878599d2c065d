#pragma once
// The street as its builders share it: one geometry (where people stand, where
// the street ends, where our shop is) and the parts the scene's builder makes
// first and hands on to the builders of the people, the life and the episode.
#include "engine/core/GameObject.h"

namespace game {
class Story_CharacterMove;
}

namespace content {

// The street's geometry in world units, y up.
inline constexpr float kGroundY = -3.0f;          // the pavement's top edge, where people stand
inline constexpr float kRoadY = kGroundY - 1.55f; // where the cars' wheels touch the road
inline constexpr float kStreetLeft = -36.0f;      // the world limits the camera never looks past
inline constexpr float kStreetRight = 36.0f;
inline constexpr float kCharacterInset = 1.2f;    // the character stops this far inside the limits, wholly on screen
inline constexpr float kShopX = 0.0f;             // our shop's front, where the story starts
inline constexpr float kShopDoorX = kShopX + 3.2f; // where the character comes out of the shop

// What the street scene is made of, built once by the scene's builder.
struct StreetParts {
    eng::GameObject& root;   // the scene's root: the story's components and the canvases
    eng::GameObject& world;  // everything drawn in the world
    eng::GameObject& street; // the street's own layer: the people, the points, the shops
    eng::GameObject& camera; // the street's camera
    eng::GameObject& clouds; // the drifting clouds' layer
    eng::GameObject& hud;    // the HUD's canvas
    game::Story_CharacterMove& character; // the player's walk, for what reacts to where the player is
};

} // namespace content
