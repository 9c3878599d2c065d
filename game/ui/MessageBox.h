#pragma once
// Every notice (OK) and yes/no question the game puts to the player. Texts are
// shown unchanged: callers pass Persian already shaped, in display order.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class MessageBox final : public eng::Component {
public:
    static inline eng::Ref<MessageBox> Instance;

    // Authored: the box (with its dimmed backdrop), the three lines and the three buttons.
    eng::Ref<eng::GameObject> Box;
    eng::Ref<eng::Text> UpLineText;
    eng::Ref<eng::Text> CenterLineText;
    eng::Ref<eng::Text> DownLineText;
    eng::Ref<eng::GameObject> OkButtonObj;
    eng::Ref<eng::GameObject> YesButtonObj;
    eng::Ref<eng::GameObject> NoButtonObj;

    void awake() override { Instance = this; }
    // The scene builds the box hidden (the first frame is drawn before any start).

    void ShowMessage(const std::string& line1, const std::string& line2, std::function<void()> onEnd);
    void AskMeessage(const std::string& line1, const std::string& line2, std::function<void(bool)> onResult);

    // "Do you want to leave the game?" / "Today's account stays as it is".
    static constexpr const char* QuitQuestion = "؟ﯼﻭﺭ‌ﯽﻣ ﻥﻭﺮﯿﺑ ﯼﺯﺎﺑ ﺯﺍ";
    static constexpr const char* QuitNote = "ﺪﻧﺎﻣ‌ﯽﻣ ﺖﺴﻫ ﻪﮐ ﺭﻮﻃ‌ﻥﺎﻤﻫ ﺕﺯﻭﺮﻣﺍ ﺏﺎﺴﺣ";
    // For a QuitGuard (engine/core/Application.h): asks whether to leave and
    // quits on yes. False (nothing asked) with no message box.
    static bool AskToQuit();
    void OnOkClick();
    void OnYesClick();
    void OnNoClick();
    void Deactive();

    [[nodiscard]] bool IsShowing() const;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Box", Box).need("UpLineText", UpLineText).need("CenterLineText", CenterLineText)
            .need("DownLineText", DownLineText).need("OkButtonObj", OkButtonObj).need("YesButtonObj", YesButtonObj)
            .need("NoButtonObj", NoButtonObj);
    }

private:
    void show(const std::string& line1, const std::string& line2, bool question);
    static void click();

    std::function<void()> _ShowMessageEnd;
    std::function<void(bool)> _AskMessageEnd;
};

} // namespace game
