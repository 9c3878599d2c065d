#pragma once
// The question player: shows a question's topics as a column of buttons
// appearing one after another, plays the chosen topic's conversation,
// remembers it as used (per player) and disables its button, and closes by
// itself when no topic is left or the "..." button is chosen. The story
// character stays frozen from the opening to the closing, and is released
// however the question ends (its scene going away included).
//
// A question is closed exactly once per opening: the callback comes once,
// with true when every topic has been used. Opening a second one while one is
// open is refused (callback false at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/MultiQuestionData.h"

namespace game::MultiQuestion {

class UI_MultiQuestion_Button;

class MultiQuestionSystem final : public eng::Component {
public:
    static inline eng::Ref<MultiQuestionSystem> Instance;
    // How the story turns its character towards a point; the street's gameplay
    // holds it while it lives (the dialogue cannot reach the story itself).
    static inline eng::Hook<void(eng::Vec3)> CharacterLookAtPoint{"MultiQuestionSystem::CharacterLookAtPoint"};

    // Authored.
    eng::Ref<eng::GameObject> ScreenObj; // the question screen, shown while a question is open
    eng::Ref<eng::RectTransform> ParentOfButtonsRect;
    eng::Prefab ButtonTemplate; // builds one button with its UI_MultiQuestion_Button
    float EachButtomDelay = 0.2f;

    eng::Event<> OnStartMultiQuestion;
    eng::Event<> OnEndMultiQuestion;

    void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, eng::Vec3 targetPos, std::function<void(bool)> OnEnd);
    void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, std::function<void(bool)> OnEnd);
    [[nodiscard]] std::string GetText(const std::string& id) const;
    void OnClick(int index);

    [[nodiscard]] bool IsOpen() const { return static_cast<bool>(_data); }
    [[nodiscard]] const std::vector<eng::Ref<UI_MultiQuestion_Button>>& Buttons() const { return _buttons; }

    void awake() override;
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("ScreenObj", ScreenObj).need("ParentOfButtonsRect", ParentOfButtonsRect).need("ButtonTemplate", ButtonTemplate);
    }

private:
    void open();
    void initButtons(bool create);
    void OnEndQuestion(int index);
    void DeactiveSystem();
    [[nodiscard]] int topicCount() const { return _data ? static_cast<int>(_data->Questions.size()) : 0; }
    // A column with nothing to choose and no way out would leave the player frozen.
    [[nodiscard]] bool needsCloseButton() const;

    std::vector<eng::Ref<UI_MultiQuestion_Button>> _buttons;
    std::shared_ptr<const MultiQuestionData> _data;
    std::function<void(bool)> questionOnEndCall;
    bool m_choosing = false; // a choice is being played: the buttons are leaving or gone
    bool m_frozen = false;
};

} // namespace game::MultiQuestion
