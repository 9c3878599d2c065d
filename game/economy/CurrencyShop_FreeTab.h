#pragma once
// The page behind the currency shop's free tab: a rewarded video ad that can
// be watched again after a cool-down of game time, and three one-time social
// rewards (visiting the Telegram channel, the Instagram page, sharing the
// game), each paid once per user, ever.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/common/AdShowResult.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class CurrencyShop_FreeTab final : public eng::Component {
public:
    enum class AdState : int { Availble = 0, NotAvailble = 1, Timer = 2 };

    static constexpr const char* TelegramEarnedKey = "TelegramEarned";
    static constexpr const char* InstagramEarnedKey = "InstagramEarned";
    static constexpr const char* ShareEarnedKey = "ShareEarned";
    static constexpr const char* AdPlace = "free_coin";
    // Fixed texts, stored shaped and in display order.
    static constexpr const char* SocialCoinsPrefix = "\xEF\xBB\xAA\xEF\xAE\x91\xEF\xBA\xB3\x20";
    static constexpr const char* AdCoinsPrefix = "\xEF\xBB\xAA\xEF\xBB\x9C\xEF\xBA\xB3\x20";
    static constexpr const char* AdRewardLine = "\xEF\xBA\x8E\xEF\xBB\xA4\xEF\xBA\xB7\x20\xEF\xBB\xAA\xEF\xBA\x91\x20\xEF\xAF\xBD\xEF\xBA\x97\xEF\xBA\x8E\xEF\xBB\x90\xEF\xAF\xBF\xEF\xBB\xA0\xEF\xBA\x92\xEF\xBA\x97\x20\xD9\x89\xEF\xBB\xAE\xEF\xAF\xBE\xEF\xBA\xAA\xEF\xAF\xBE\xEF\xBB\xAD\x20\xEF\xBB\xA9\xEF\xBA\xB0\xEF\xAF\xBE\xEF\xBA\x8E\xEF\xBA\x9F\x20\xEF\xBB\xAA\xEF\xBB\x9C\xEF\xBA\xB3\x20\x2A";
    static constexpr const char* AdCancelledLine1 = "\xEF\xAF\xBD\xEF\xBA\x97\xEF\xBA\x8E\xEF\xBB\x90\xEF\xAF\xBF\xEF\xBB\xA0\xEF\xBA\x92\xEF\xBA\x97\x20\xD9\x89\xEF\xBB\xAE\xEF\xAF\xBE\xEF\xBA\xAA\xEF\xAF\xBE\xEF\xBB\xAD\x20\xEF\xBA\xAA\xEF\xAF\xBE\xEF\xBA\x8E\xEF\xBA\x91\x20\xEF\xBB\xA9\xEF\xBA\xB0\xEF\xAF\xBE\xEF\xBA\x8E\xEF\xBA\x9F\x20\xEF\xBA\x96\xEF\xBB\x93\xEF\xBA\x8E\xEF\xAF\xBE\xEF\xBA\xAD\xEF\xBA\xA9\x20\xD9\x89\xEF\xBA\x8D\xEF\xBA\xAE\xEF\xBA\x91";
    static constexpr const char* AdCancelledLine2 = "\x2E\xEF\xBA\xAA\xEF\xAF\xBF\xEF\xBB\xA8\xEF\xBB\x9B\x20\xEF\xBB\xA9\xEF\xBA\xAA\xEF\xBB\xAB\xEF\xBA\x8E\xEF\xBA\xB8\xEF\xBB\xA3\x20\xEF\xBA\x8E\xEF\xBB\xAC\xEF\xBA\x98\xEF\xBB\xA7\xEF\xBA\x8D\x20\xEF\xBA\x8E\xEF\xBA\x97\x20\xEF\xBA\x8D\xEF\xBA\xAD";

    // ---- Authored.
    eng::Ref<eng::GameObject> Ad_NotAvailble;
    eng::Ref<eng::GameObject> Ad_Timer;
    eng::Ref<eng::GameObject> AdAvailble;
    eng::Ref<eng::Text> Ad_TimerText;
    eng::Ref<eng::Text> Ad_RewardCoinText;
    eng::Ref<eng::Text> TelegramCoinTex;
    eng::Ref<eng::Text> InstagramCoinText;
    eng::Ref<eng::Text> ShareCoinText;
    eng::Ref<eng::GameObject> TelegramTick;
    eng::Ref<eng::GameObject> InstagramTick;
    eng::Ref<eng::GameObject> ShareTick;
    std::string ImageForShare;      // resource path of the picture (Cafe Bazaar build)
    std::string ImageForShareMyket; // and for a Myket build
    std::string TelegramURL;
    std::string InstagramURL;
    std::string ShareSubject;
    std::string ShareDesc;
    std::string ShareDescMyket;
    int SecondToConfirm = 3;

    // ---- State.
    float currentTimer = 0.0f;
    AdState CurrentState = AdState::Timer;
    bool checkingFocus = false;
    bool isOut = false;
    std::int64_t startTime = 0; // local clock, ticks
    int currentType = 0;        // 1 Instagram, 2 Telegram

    [[nodiscard]] static bool TelegramEarned();
    static void SetTelegramEarned(bool v);
    [[nodiscard]] static bool InstagramEarned();
    static void SetInstagramEarned(bool v);
    [[nodiscard]] static bool ShareEarned();
    static void SetShareEarned(bool v);

    void OnClickShowAd();
    void OnTelegramClick();
    void OnInstagramClick();
    void OnShareClick();
    void Refresh();
    // The engine's focus notification (also called by tests).
    void OnApplicationFocus(bool focus);

    // The reward line with every "*" replaced by `reward` in plain digits.
    [[nodiscard]] static std::string RewardLine(int reward);

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Ad_NotAvailble", Ad_NotAvailble).need("Ad_Timer", Ad_Timer).need("AdAvailble", AdAvailble)
            .need("Ad_TimerText", Ad_TimerText).need("Ad_RewardCoinText", Ad_RewardCoinText).need("TelegramCoinTex", TelegramCoinTex)
            .need("InstagramCoinText", InstagramCoinText).need("ShareCoinText", ShareCoinText).need("TelegramTick", TelegramTick)
            .need("InstagramTick", InstagramTick).need("ShareTick", ShareTick);
    }

private:
    void watchVisit(int type);
    void onAdDone(AdShowResult result, const std::string& name);
    [[nodiscard]] static float adDelay();
};

} // namespace game
