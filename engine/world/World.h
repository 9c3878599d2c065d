#pragma once
// The 2D world layer in one include: camera, sprites and shapes, glow,
// colliders and bodies, and the systems that draw and touch them.
//
// A typical scene:
//
//   auto& camObj = scene.createRoot("Main Camera");
//   camObj.setTag(eng::Camera::kMainCameraTag);
//   camObj.addComponent<eng::Camera>().setOrthographicSize(5);   // 10 units tall
//
//   auto& coin = scene.createRoot("Coin");
//   coin.transform().setPosition({2, 1, 0});
//   auto& sprite = coin.addComponent<eng::SpriteRenderer>("Sprites/Coin.png", eng::Vec2{1, 1});
//   sprite.setSortingOrder(2);
//   coin.addComponent<eng::BoxCollider2D>().fitTo(sprite);       // touchable; gets onTouchDown/Up
//   coin.addComponent<eng::GlowOutline>(eng::Color::hex(0xFFD54A), 10.0f).setPulse(1.5f);
//
//   auto& hero = scene.createRoot("Hero");
//   hero.setTag("Player");
//   hero.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, eng::Vec2{1, 1}, eng::Color::hex(0x4FC3F7));
//   hero.addComponent<eng::BoxCollider2D>(eng::Vec2{1, 1});
//   hero.addComponent<eng::Rigidbody2D>();                       // moved by its transform
//   // ... and a trigger collider elsewhere gets onTriggerEnter(hero's collider) when the hero walks in.
//
// Frame phases: touches after the UI's event system (Touch, order 100),
// trigger contacts in Physics, drawing first in Render (under the UI).
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/GlowOutline.h"
#include "engine/world/Physics2DSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldRenderSystem.h"
#include "engine/world/WorldToCanvas.h"
