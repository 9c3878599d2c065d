#pragma once
// Schedules the game's local reminders anew at every start of the app, each
// TimeMinute minutes after that start, through the device's notification
// service (eng::Notifications). While the game runs it hands the service the
// clock now and then, so that what falls due is shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MobileNotificationLocal final : public eng::Component {
public:
    struct DailyNotification {
        std::string Title;
        bool TitleReplaceWithName = false; // carried, no effect
        std::string Desc;
        bool ReplaceWithName = false;      // carried, no effect
        int TimeMinute = 0;
    };
    static constexpr int FirstDailyId = 1100;
    static constexpr const char* ChannelId = "channel_id";
    static constexpr float DeliverEvery = 5.0f; // real seconds

    static inline eng::Ref<MobileNotificationLocal> Instance;

    std::vector<DailyNotification> DailyNotifications;

    // An empty text or a time in the past is refused with a log line.
    void SendNotification(int id, const std::string& title, const std::string& desc, int minuteToGo);
    void CancelNotification(int id);
    void SendDaily();
    void CancelDaily();
    void CancelAllNotifications();

    void awake() override { Instance = this; }
    void start() override;
    void update() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    float m_sinceDelivery = 0.0f;
};

} // namespace game
