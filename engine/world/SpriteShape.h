#pragma once
namespace eng {

// What a SpriteRenderer draws: a PNG, or a flat-colour shape filling its size
// (a circle in a non-square size is an ellipse).
enum class SpriteShape { Image, Rectangle, RoundedRectangle, Circle };

} // namespace eng
