#pragma once
// The connection page: a connecting indicator while the session connects,
// then the main menu, or an error with a retry.
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Text.h"
#include "game/frame/SceneController.h"
#include "game/online/ServerSystem.h"

namespace game {

class ConnectionServerScene final : public SceneController {
public:
    static constexpr const char* FailedToConnectText = "ﺪﻣﺁ ﺶﯿﭘ ﯽﻠﻜﺸﻣ ﺭﻭﺮﺳ ﺎﺑ ﻁﺎﺒﺗﺭﺍ ﺭﺩ";
    static constexpr const char* NoInternetText = "ﺖﺴﯿﻧ ﻞﺼﺘﻣ ﺖﻧﺮﺘﻨﯾﺍ ﻪﺑ ﻩﺎﮕﺘﺳﺩ";

    eng::Ref<eng::Text> ErrorText;
    eng::Ref<eng::GameObject> ConnectingObj;
    eng::Ref<eng::GameObject> ErrorPage;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("ErrorText", ErrorText).need("ConnectingObj", ConnectingObj).need("ErrorPage", ErrorPage);
    }
    void start() override;
    void Connect();
    void onSucces();
    void onError(ServerSystem::Error error);
};

} // namespace game
