#pragma once
// Tells the player, through the message box, when their progress is not being
// kept: once at start when no store could be used, and once in a run when
// the store stops taking writes (they are kept and retried meanwhile). A
// notice waits while the box shows something else.
#include "engine/prefs/Prefs.h"

namespace game {

class MessageBox;

class StoreNotice final {
public:
    // Shaped Persian, display order. "The game's save file can't be reached" /
    // "This session's progress won't be saved".
    static constexpr const char* MemoryOnlyLine1 = "ﺖﺴﯿﻧ ﺱﺮﺘﺳﺩ ﺭﺩ ﯼﺯﺎﺑ ﯼ‌ﻩﺮﯿﺧﺫ ﻞﯾﺎﻓ";
    static constexpr const char* MemoryOnlyLine2 = "ﺩﻮﺷ‌ﯽﻤﻧ ﻩﺮﯿﺧﺫ ﯼﺯﺎﺑ ﺖﺑﻮﻧ ﻦﯾﺍ ﺖﻓﺮﺸﯿﭘ";
    // "We can't save the game's progress right now" / "Keep playing, we'll try again".
    static constexpr const char* NotSavingLine1 = "ﻢﯿﻨﮐ ﻩﺮﯿﺧﺫ ﺍﺭ ﯼﺯﺎﺑ ﺖﻓﺮﺸﯿﭘ ﻢﯿﻧﺍﻮﺗ‌ﯽﻤﻧ ﻼًﻌﻓ";
    static constexpr const char* NotSavingLine2 = "ﻢﯿﻨﮐ‌ﯽﻣ ﺵﻼﺗ ﻩﺭﺎﺑﻭﺩ ،ﺪﯿﻫﺪﺑ ﻪﻣﺍﺩﺍ ﺍﺭ ﯼﺯﺎﺑ";

    // Called every frame with the store's status.
    void Poll(eng::PrefsStatus status, MessageBox* box);

private:
    bool m_toldMemoryOnly = false;
    bool m_toldNotSaving = false;
};

} // namespace game
