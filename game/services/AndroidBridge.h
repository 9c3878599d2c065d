#pragma once
// Forwards device operations to the game's own Java plugin class. A desktop
// has no Java side: each operation writes to the log the call it would make.
// The first bridge lives for the whole run; a later one removes its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AndroidBridge final : public eng::Component {
public:
    static constexpr const char* JavaClass = "org.bazarcheh.nativecode.AndroidNative";
    static inline eng::Ref<AndroidBridge> Instance;

    void SendAPK(const std::string& package);
    void Rate(const std::string& link);
    void ShowToast(const std::string& str);
    void SendEmail(const std::string& to, const std::string& subject, const std::string& text);
    void ResetTimer();
    void GetTimer();
    void StartTimerService();
    void StopTimerService();
    void SetAlarm(int id, const std::string& title, const std::string& body, int sec);
    void CancelAlarm(int id);

    // Messages the Java side sends back.
    void SetDeviceID(const std::string& result);
    void HasApplication(const std::string& _result);
    void Log(const std::string& l);

    // The line a call writes: "AndroidNative.<method>(<args>)".
    [[nodiscard]] static std::string CallText(const std::string& method, const std::string& args);

    void awake() override;

private:
    static void call(const std::string& method, const std::string& args);
};

} // namespace game
