/*
 * Turns each device operation into the text of a Java call and logs it. The public operations
 * format their arguments and hand them to call, which builds the line with CallText. The
 * operations that send need no instance state; awake only settles which bridge is the Instance.
 */
#include "game/services/AndroidBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {
namespace {
// Adds the outer quotes only; quotes inside the text stay as they are.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
} // namespace

void AndroidBridge::awake() {
    // A second bridge destroys its own object and returns before the assignment, so Instance keeps
    // pointing to the first.
    if (Instance && Instance.get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this; // built under the persistent root, it lives for the run
}

// The full JavaClass goes in front: CancelAlarm(7) ends in ".CancenlAlarm(7)".
std::string AndroidBridge::CallText(const std::string& method, const std::string& args) {
    return std::string(JavaClass) + "." + method + "(" + args + ")";
}

void AndroidBridge::call(const std::string& method, const std::string& args) {
    eng::Log::info("native bridge: no Java side on this platform; would call " + CallText(method, args));
}

void AndroidBridge::SendAPK(const std::string& package) { call("SendAPK", quoted(package)); }
void AndroidBridge::Rate(const std::string& link) { call("Rate", quoted(link)); }
void AndroidBridge::ShowToast(const std::string& str) { call("ShowToast", quoted(str)); }
void AndroidBridge::SendEmail(const std::string& to, const std::string& subject, const std::string& text) {
    call("SendEmail", quoted(to) + ", " + quoted(subject) + ", " + quoted(text));
}
void AndroidBridge::ResetTimer() { call("ResetTimer", ""); }
void AndroidBridge::GetTimer() { call("GetTimer", ""); }
void AndroidBridge::StartTimerService() { call("StartTimerService", ""); }
void AndroidBridge::StopTimerService() { call("StopTimerService", ""); }
void AndroidBridge::SetAlarm(int id, const std::string& title, const std::string& body, int sec) {
    // Argument order follows the parameters, with text quoted and numbers bare, as in 3, "a", "b",
    // 60.
    call("SetAlarm", std::to_string(id) + ", " + quoted(title) + ", " + quoted(body) + ", " + std::to_string(sec));
}
// The plugin's method is spelt this way.
void AndroidBridge::CancelAlarm(int id) { call("CancenlAlarm", std::to_string(id)); }

// This message and the next are accepted and ignored; only Log acts on what it receives.
void AndroidBridge::SetDeviceID(const std::string& /*result*/) {}
void AndroidBridge::HasApplication(const std::string& /*_result*/) {}
void AndroidBridge::Log(const std::string& l) { eng::Log::info(l); }

} // namespace game
