/*
 * Opens a name board over a good from a fixed pool and closes it again. ShowInfo claims a free
 * board from Boards and lists it in ActiveBoards; HideInfo, or any pointer release, closes it and
 * drops it from that list. A closing board keeps its good until HideTime has passed, and ShowInfo
 * passes it over until then.
 */
#include "game/market/Market_UI_ItemInfos.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Pose.h"
#include "game/text/PersianLang.h"

namespace game {

void Market_UI_ItemInfos_Board::Active(Market_Item& item, eng::Vec2 pos, const std::string& name) {
    eng::Log::info("Active");
    // Outdates the timer of an earlier Deactive, which would otherwise hide the board just opened.
    ++m_ticket;
    _currentItem = item;
    Rect->setPositionOnCanvas(pos);
    if (Root) {
        // Above the good, unless that would cover the top bar (timer, coins):
        // then below it; and kept inside the screen's sides.
        eng::RectTransform& r = eng::RectTransform::of(*Root);
        const eng::Vec2 half = r.size() * 0.5f;
        const eng::Vec2 canvas = Market::Instance && Market::Instance->_canvas ? Market::Instance->_canvas->size() : eng::Vec2{};
        eng::Vec2 offset{0.0f, Lift};
        // With a canvas 720 high, TopBar 100, Lift 80 and half a board of 30, a good at y 520
        // would need 630, past the limit of 620, so the board goes 80 below.
        if (canvas.y > 0.0f && pos.y + Lift + half.y > canvas.y - TopBar) offset.y = -Lift;
        // The offset is relative to the good: on a canvas 1000 wide with a half width of 100, x 40
        // clamps to 100 and gives 60. The max keeps the bounds in the order std::clamp requires
        // when the board is wider than the canvas.
        if (canvas.x > 0.0f) offset.x = std::clamp(pos.x, half.x, std::max(half.x, canvas.x - half.x)) - pos.x;
        r.setAnchoredPosition(offset);
        Root->setActive(true);
    }
    _text->setText(name);
}

void Market_UI_ItemInfos_Board::Deactive() {
    Anim->SetTrigger("Deactive");
    const int ticket = ++m_ticket;
    invoke([this, ticket] {
        if (ticket == m_ticket) _EndDeactive();
    }, HideTime);
}

void Market_UI_ItemInfos_Board::_EndDeactive() {
    eng::Log::info("_EndDeactive");
    _currentItem = nullptr;
    Root->setActive(false);
}

bool Market_UI_ItemInfos_Board::IsActive() const { return Root && Root->activeSelf(); }

// Does nothing when the good already has an open board or when no board is free.
void Market_UI_ItemInfos::ShowInfo(Market_Item& item) {
    for (auto& b : ActiveBoards)
        if (b && b->_currentItem.get() == &item) return;
    for (auto& b : Boards) {
        if (!b || b->_currentItem || b->IsActive()) continue;
        ActiveBoards.push_back(b);
        eng::Vec2 pos{};
        if (Market::Instance) pos = Market::Instance->worldToUISpace(item.GetWorldPos());
        const std::string name = PersianLang::Instance ? PersianLang::Instance->GetText(item.FarsiName) : item.FarsiName;
        b->Active(item, pos, name);
        return;
    }
}

void Market_UI_ItemInfos::HideInfo(const Market_Item& item) {
    for (auto it = ActiveBoards.begin(); it != ActiveBoards.end();) {
        if (*it && (*it)->_currentItem.get() == &item) {
            (*it)->Deactive();
            it = ActiveBoards.erase(it);
        } else {
            ++it;
        }
    }
}

void Market_UI_ItemInfos::update() {
    if (!eng::Input::pointerUp()) return;
    for (auto& b : ActiveBoards)
        if (b) b->Deactive();
    ActiveBoards.clear();
}

} // namespace game
