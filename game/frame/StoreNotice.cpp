#include "game/frame/StoreNotice.h"

#include "game/ui/MessageBox.h"

namespace game {

void StoreNotice::Poll(eng::PrefsStatus status, MessageBox* box) {
    if (status == eng::PrefsStatus::Saving || box == nullptr || box->IsShowing()) return;
    // Each notice once a run (a store kept in memory from the start never reports NotSavingNow).
    bool& told = status == eng::PrefsStatus::MemoryOnly ? m_toldMemoryOnly : m_toldNotSaving;
    if (told) return;
    told = true;
    if (status == eng::PrefsStatus::MemoryOnly) box->ShowMessage(MemoryOnlyLine1, MemoryOnlyLine2, nullptr);
    else box->ShowMessage(NotSavingLine1, NotSavingLine2, nullptr);
}

} // namespace game
