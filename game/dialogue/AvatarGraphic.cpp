/*
 * Keeps one animation track and paints the face from it with circles, rounded boxes and lines.
 * SetAnimation replaces the track, update advances its time, and drawUI asks Pose for the current
 * face each time it draws. Sizes and places derive from the box and the head radius, so the face
 * scales with its slot. The drawing has no depth: later shapes cover earlier ones, so the order of
 * the steps in drawUI decides what is in front.
 */
#include "game/dialogue/AvatarGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::Conversation {

using eng::Color;
using eng::Rect;
using eng::Vec2;

bool AvatarGraphic::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    if (trackIndex != 0) {
        eng::Log::warning("AvatarGraphic: only track 0 exists; track " + std::to_string(trackIndex) + " ignored");
        return false;
    }
    // The name is checked before the track is touched, so a refused call leaves the current
    // animation and its time running.
    if (!AvatarAnimations::Has(animationName)) {
        if (std::find(m_warned.begin(), m_warned.end(), animationName) == m_warned.end()) {
            m_warned.push_back(animationName);
            eng::Log::warning("AvatarGraphic on '" + gameObject().name() + "': no face animation '" + animationName +
                              "'; keeping '" + m_track.Animation + "'");
        }
        return false;
    }
    // Setting the name that is already playing also starts it again from zero.
    m_track = TrackEntry{animationName, loop, 0.0f};
    return true;
}

AvatarPose AvatarGraphic::Pose() const {
    AvatarPose p;
    // Before the first SetAnimation the name is empty and the default pose is returned. The result
    // of Sample can be ignored because only names that passed Has are stored.
    if (!m_track.Animation.empty()) (void)AvatarAnimations::Sample(m_track.Animation, m_track.Time, m_track.Loop, p);
    return p;
}

// The time grows without wrapping here; Sample wraps or clamps it for the animation's length.
void AvatarGraphic::update() { m_track.Time += eng::Time::deltaTime(); }

// The face never claims a pointer hit, wherever the point lies.
bool AvatarGraphic::hitTest(Vec2, const Rect&) const { return false; }

namespace {

Color tinted(Color part, Color tint) { return part * tint; }

// Alpha is left as it is, so a shade is as opaque as its base colour.
Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Rect centred(Vec2 c, float w, float h) { return {c.x - w * 0.5f, c.y - h * 0.5f, w, h}; }

// A curve through the corners and a middle that sags by `sag` pixels (down is
// positive on screen: a smile sags).
void drawCurve(eng::IRenderer& r, Vec2 mid, float halfWidth, float sag, float thickness, Color c) {
    constexpr int kSegments = 10;
    Vec2 prev{};
    for (int i = 0; i <= kSegments; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / kSegments;
        // Subtracting half the sag centres the curve on mid: with a sag of 8 the corners lie 4 px
        // above mid.y and the middle 4 px below. A negative sag turns it into a frown.
        const Vec2 p{mid.x + u * halfWidth, mid.y + sag * (1.0f - u * u) - sag * 0.5f};
        if (i > 0) r.drawLine(prev, p, thickness, c);
        prev = p;
    }
    // Round the ends so the line reads as one stroke.
    r.fillCircle({mid.x - halfWidth, mid.y - sag * 0.5f}, thickness * 0.5f, c);
    r.fillCircle({mid.x + halfWidth, mid.y - sag * 0.5f}, thickness * 0.5f, c);
}

} // namespace

void AvatarGraphic::drawUI(eng::IRenderer& r, const eng::UIDrawArgs& args) {
    const Color tint = drawColor(args);
    if (tint.a <= 0.0f) return;
    const AvatarLook& L = look;
    const AvatarPose p = Pose();
    const Rect box = args.screen;
    // The shorter side sets the scale, so a box that is not square does not stretch the face.
    // Boxes under 4 px are not drawn.
    const float u = std::min(box.w, box.h);
    if (u < 4.0f) return;
    const float cx = box.x + box.w * 0.5f;
    const float bottom = box.y + box.h;
    auto col = [&](Color c) { return tinted(c, tint); };

    // The medallion behind the bust.
    const Vec2 disc{cx, box.y + box.h * 0.5f};
    r.fillCircle(disc, u * 0.49f, col(darker(L.Backdrop, 0.7f)));
    r.fillCircle(disc, u * 0.46f, col(L.Backdrop));

    // Nearly every measure below is a multiple of this head radius: a 200 px box gives 49 px.
    const float R = u * 0.245f;
    // Screen y grows downwards, so an upward bob is subtracted.
    const Vec2 head{cx + p.headShift * R, box.y + box.h * 0.44f - p.headBob * R};

    // Shoulders and neck.
    const float torsoTop = head.y + R * 1.05f;
    const float torsoW = u * 0.74f;
    // The neck runs from 0.6 to 1.3 radii below the head's centre, so the torso and face drawn
    // later cover both its ends and no gap shows.
    r.fillRoundedRect({cx - R * 0.3f, head.y + R * 0.6f, R * 0.6f, R * 0.7f}, R * 0.1f, col(darker(L.Skin, 0.85f)));
    r.fillRoundedRect({cx - torsoW * 0.5f, torsoTop, torsoW, std::max(1.0f, bottom - torsoTop - u * 0.02f)}, R * 0.7f,
                      col(L.Shirt));
    if (L.Apron) {
        const float aw = torsoW * 0.46f;
        const float apronTop = torsoTop + R * 0.45f;
        r.fillRoundedRect({cx - aw * 0.5f, apronTop, aw, std::max(1.0f, bottom - u * 0.02f - apronTop)}, R * 0.15f, col(L.Accent));
        r.drawLine({cx - aw * 0.45f, torsoTop + R * 0.5f}, {cx - R * 0.3f, torsoTop}, R * 0.08f, col(L.Accent));
        r.drawLine({cx + aw * 0.45f, torsoTop + R * 0.5f}, {cx + R * 0.3f, torsoTop}, R * 0.08f, col(L.Accent));
    } else {
        // A collar so the shirt does not read as a blob.
        r.fillCircle({cx, torsoTop + R * 0.05f}, R * 0.36f, col(darker(L.Shirt, 0.8f)));
        r.fillCircle({cx, torsoTop - R * 0.02f}, R * 0.26f, col(darker(L.Skin, 0.85f)));
    }

    // Behind the head: long hair, or the headscarf's wrap.
    if (L.Style == AvatarLook::HairStyle::Long) {
        // These shapes are larger than the face and must come before it: the face circle of radius
        // R then leaves only a rim of hair or scarf visible.
        r.fillCircle({head.x, head.y - R * 0.05f}, R * 1.12f, col(L.Hair));
        r.fillRoundedRect({head.x - R * 1.1f, head.y, R * 2.2f, R * 1.3f}, R * 0.4f, col(L.Hair));
    } else if (L.Style == AvatarLook::HairStyle::Headscarf) {
        r.fillCircle({head.x, head.y + R * 0.05f}, R * 1.3f, col(L.Accent));
        r.fillRoundedRect({head.x - R * 1.25f, head.y, R * 2.5f, R * 1.5f}, R * 0.6f, col(L.Accent));
    }

    // Raised by 0.14 R, the circle reaches 1.19 R above the centre but only 0.91 R below it, so
    // the face hides it at the chin.
    if (L.Style == AvatarLook::HairStyle::Short) r.fillCircle({head.x, head.y - R * 0.14f}, R * 1.05f, col(L.Hair));

    // Ears, then the face.
    if (L.Style != AvatarLook::HairStyle::Headscarf) {
        // The ears sit almost on the edge of the head, and the face drawn next covers their inner
        // halves.
        r.fillCircle({head.x - R * 0.98f, head.y + R * 0.05f}, R * 0.2f, col(darker(L.Skin, 0.92f)));
        r.fillCircle({head.x + R * 0.98f, head.y + R * 0.05f}, R * 0.2f, col(darker(L.Skin, 0.92f)));
    }
    r.fillCircle(head, R, col(L.Skin));

    // Hair on top.
    switch (L.Style) {
    case AvatarLook::HairStyle::Short:
    case AvatarLook::HairStyle::Long:
        r.fillRoundedRect({head.x - R * 0.92f, head.y - R * 1.12f, R * 1.84f, R * 0.56f}, R * 0.28f, col(L.Hair));
        r.fillCircle({head.x - R * 0.78f, head.y - R * 0.38f}, R * 0.24f, col(L.Hair));
        r.fillCircle({head.x + R * 0.78f, head.y - R * 0.38f}, R * 0.24f, col(L.Hair));
        if (L.GreyHair) {
            r.fillCircle({head.x - R * 0.84f, head.y - R * 0.3f}, R * 0.13f, col(Color::hex(0xC9C4BC)));
            r.fillCircle({head.x + R * 0.84f, head.y - R * 0.3f}, R * 0.13f, col(Color::hex(0xC9C4BC)));
        }
        break;
    case AvatarLook::HairStyle::Bald:
        r.fillCircle({head.x - R * 0.86f, head.y - R * 0.15f}, R * 0.2f, col(L.Hair));
        r.fillCircle({head.x + R * 0.86f, head.y - R * 0.15f}, R * 0.2f, col(L.Hair));
        break;
    case AvatarLook::HairStyle::Headscarf:
        // The scarf's edge over the forehead, with a little hair showing.
        r.fillRoundedRect({head.x - R * 0.7f, head.y - R * 0.86f, R * 1.4f, R * 0.3f}, R * 0.15f, col(L.Hair));
        r.fillRoundedRect({head.x - R * 1.05f, head.y - R * 1.2f, R * 2.1f, R * 0.48f}, R * 0.24f, col(L.Accent));
        break;
    case AvatarLook::HairStyle::Cap:
        r.fillRoundedRect({head.x - R * 1.0f, head.y - R * 1.12f, R * 2.0f, R * 0.66f}, R * 0.3f, col(L.Accent));
        r.fillRoundedRect({head.x - R * 1.15f, head.y - R * 0.56f, R * 2.3f, R * 0.16f}, R * 0.08f,
                          col(darker(L.Accent, 0.75f)));
        break;
    }

    // Eyes.
    const float eyeY = head.y - R * 0.05f;
    const float eyeDx = R * 0.38f;
    const float er = R * 0.2f;
    const float open = std::max(0.0f, p.eyeOpen);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e{head.x + side * eyeDx, eyeY};
        // Below a quarter open the eye becomes a lash line. A normal blink gets there, as it
        // bottoms out at 0.1; laugh, at 0.3, still shows narrow eyes.
        if (open < 0.25f) {
            r.drawLine({e.x - er, e.y}, {e.x + er, e.y}, R * 0.06f, col(darker(L.Hair, 0.9f)));
            continue;
        }
        // The height follows the opening while the width stays fixed: 1 gives a circle, the 1.3 of
        // fear a tall oval, and 1.5 is the limit.
        const float h = 2.0f * er * std::min(open, 1.5f);
        r.fillRoundedRect(centred(e, er * 2.0f, h), std::min(er, h * 0.5f), col(Color::white()));
        // The iris shrinks once the eye is less than 0.62 open, so that its radius never exceeds
        // half the eye's height.
        const float pr = std::min(er * 0.62f, h * 0.5f);
        r.fillCircle({e.x, e.y + er * 0.1f}, pr, col(L.Iris));
        r.fillCircle({e.x + pr * 0.35f, e.y - pr * 0.25f}, pr * 0.3f, col(Color::white()));
        if (L.Glasses) {
            r.fillRing(e, er * 1.75f, er * 1.5f, 1.0f, col(Color::hex(0x2B2B2B)));
        }
    }
    if (L.Glasses) r.drawLine({head.x - eyeDx + er * 1.6f, eyeY}, {head.x + eyeDx - er * 1.6f, eyeY}, R * 0.05f,
                              col(Color::hex(0x2B2B2B)));

    // Brows: lifted or lowered as a whole, and the inner ends tilted.
    const float browY = eyeY - R * 0.34f - p.browLift * R * 0.14f;
    for (float side : {-1.0f, 1.0f}) {
        // Outer and inner ends move in opposite directions. A tilt of -1 raises the outer end by
        // 0.04 R and drops the inner one by 0.16 R, which gives the cross look; +1 mirrors it.
        const Vec2 outer{head.x + side * (eyeDx + er * 1.1f), browY + p.browTilt * R * 0.04f};
        const Vec2 inner{head.x + side * (eyeDx - er * 1.0f), browY - p.browTilt * R * 0.16f};
        r.drawLine(outer, inner, R * 0.1f, col(darker(L.Hair, L.Style == AvatarLook::HairStyle::Bald ? 1.0f : 0.9f)));
    }

    // Nose and cheeks.
    r.fillCircle({head.x, head.y + R * 0.2f}, R * 0.1f, col(darker(L.Skin, 0.82f)));
    if (p.blush > 0.0f) {
        // Blush sets the opacity, at most 0.45 before the tint: the 0.9 of laugh gives 0.405.
        const Color blush = Color::hex(0xE8647A, 0.45f * std::min(p.blush, 1.0f));
        r.fillCircle({head.x - R * 0.58f, head.y + R * 0.3f}, R * 0.15f, col(blush));
        r.fillCircle({head.x + R * 0.58f, head.y + R * 0.3f}, R * 0.15f, col(blush));
    }

    // Mouth: an open mouth is a dark pill under the lip line; a closed one is the line.
    const Vec2 mouth{head.x, head.y + R * 0.52f};
    const float hw = R * 0.3f * p.mouthWidth;
    const float sag = p.mouthCurve * R * 0.2f;
    // Speech never falls below 0.12, so at full strength it always takes this branch; the
    // threshold keeps a nearly closed mouth from showing a sliver.
    if (p.mouthOpen > 0.04f) {
        const float mh = R * 0.42f * std::min(p.mouthOpen, 1.0f);
        const Rect m = centred({mouth.x, mouth.y + mh * 0.35f + sag * 0.25f}, hw * 1.6f, mh);
        r.fillRoundedRect(m, std::min(m.w, m.h) * 0.5f, col(darker(L.Lips, 0.55f)));
        // The tongue appears once the mouth is about 0.36 open (0.15 / 0.42); in a smaller opening
        // it would fill the gap.
        if (mh > R * 0.15f) r.fillCircle({m.x + m.w * 0.5f, m.y + m.h * 0.78f}, std::min(m.w, m.h) * 0.3f, col(Color::hex(0xD9666B)));
    }
    // Drawn after the dark opening so that the lip line lies over it.
    drawCurve(r, mouth, hw, sag, R * 0.075f, col(L.Lips));
    if (L.Moustache) {
        // The width follows the mouth, so the moustache spreads with a smile.
        r.fillRoundedRect(centred({mouth.x, mouth.y - R * 0.16f}, hw * 2.3f, R * 0.16f), R * 0.08f, col(L.Hair));
    }
    if (L.Goatee) r.fillRoundedRect(centred({mouth.x, mouth.y + R * 0.42f}, R * 0.32f, R * 0.22f), R * 0.1f, col(L.Hair));

    // A tear running down one cheek.
    if (p.tear > 0.0f) {
        // The tear starts one eye radius below the eye's centre and slides a further 0.6 R as
        // p.tear goes from 0 to 1.
        const float ty = eyeY + er + p.tear * R * 0.6f;
        r.fillCircle({head.x - eyeDx + er * 0.4f, ty}, R * 0.07f, col(Color::hex(0x7CC6F0, 0.9f)));
    }
}

} // namespace game::Conversation
