/*
 * Weighs the wallet against each tag's price, then decides whether the button's stage is visible
 * and the button lies wholly on the screen. Both steps act on a change: colours are repainted when
 * Greyed differs from the new state, and the button is switched when its active state differs. The
 * Tag itself carries this memory between frames, so other code that repaints a face or label would
 * be overwritten at the next change.
 */
#include "scenes/story/StoryCompanionTags.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/ShortOfMoney.h"

namespace content::story {

void StoryCompanionTags::ShowShort(Tag& tag, bool isShort) {
    tag.Greyed = isShort;
    if (!tag.Button) return;
    eng::GameObject* face = tag.Button->findChild("Face");
    eng::GameObject* label = tag.Button->findChild("Face/Label");
    auto* img = face != nullptr ? face->getComponent<eng::Image>() : nullptr;
    auto* txt = label != nullptr ? label->getComponent<eng::Text>() : nullptr;
    // The first call must find the face and label in their own colours, since later calls restore
    // what is saved here.
    if (!tag.Kept) {
        if (img != nullptr) tag.Face = img->color();
        if (txt != nullptr) tag.Label = txt->color();
        tag.Kept = true;
    }
    const eng::Color grey = game::ShortOfMoney::kGreyed;
    if (img != nullptr) img->setColor(isShort ? grey.withAlpha(tag.Face.a) : tag.Face);
    if (txt != nullptr) txt->setColor(isShort ? eng::Color(0.92f, 0.92f, 0.92f, tag.Label.a) : tag.Label);
}

void StoryCompanionTags::lateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    const int coins = game::CoinSystem::Coin();
    for (Tag& t : Tags) {
        // With a Price of 50, 49 coins grey the tag and 50 light it.
        if (const bool isShort = t.Price > 0 && coins < t.Price; isShort != t.Greyed) ShowShort(t, isShort);
        if (!t.Stage || !t.Button) continue;
        bool on = cam != nullptr && Canvas && t.Stage->activeInHierarchy() && cam->isActiveAndEnabled();
        if (on) {
            eng::Vec3 p = t.Stage->transform().position();
            p.y += t.Lift;
            // Moved before the edge test, because screenRect has to be measured at this frame's
            // place.
            auto& rect = eng::RectTransform::of(*t.Button);
            rect.setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, p));
            // A price tag cut by the screen's edge is no button to offer: it
            // shows once the companion is well inside the view.
            const eng::Rect r = rect.screenRect();
            on = r.x >= 0.0f && r.y >= 0.0f && r.x + r.w <= static_cast<float>(eng::Screen::width()) &&
                 r.y + r.h <= static_cast<float>(eng::Screen::height());
        }
        if (t.Button->activeSelf() != on) t.Button->setActive(on);
    }
}

} // namespace content::story
