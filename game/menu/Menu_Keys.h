#pragma once
// The options' page of key bindings: each action with its key; choosing one
// waits for the next key press and binds it (Escape, controller B or a tap
// cancels). A key another action has, or one the game keeps for itself, is
// refused with a line on the page saying why; "defaults" puts every key back.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/input/Actions.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class Menu_Keys final : public eng::Component {
public:
    eng::Ref<eng::GameObject> _obj;
    eng::Ref<eng::GameObject> _listening; // covers the page while it waits for a key
    eng::Ref<eng::Text> _message;
    eng::Ref<eng::FocusScope> _scope;
    std::array<eng::Ref<eng::Text>, eng::kActionCount> _keyTexts;
    std::array<eng::Ref<eng::Selectable>, eng::kActionCount> _rows;

    enum class Outcome { None, Bound, Cancelled, Taken, Reserved, Defaults };

    void Active();
    void Deactive();
    void OnRowClick(eng::Action a);
    void OnDefaultsClick();
    void update() override;

    [[nodiscard]] bool listening() const { return m_waiting.has_value(); }
    [[nodiscard]] Outcome lastOutcome() const { return m_outcome; }

    // Persian, in logical order.
    [[nodiscard]] static const char* ActionLabel(eng::Action a);
    [[nodiscard]] static std::string TakenMessage(eng::Action owner);
    [[nodiscard]] static std::string ReservedMessage();
    // A key as the page shows it ("Return" as "Enter").
    [[nodiscard]] static std::string KeyLabel(const std::string& key);

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_obj", _obj).need("_listening", _listening).need("_message", _message).need("_scope", _scope);
    }

private:
    void refresh();
    void say(const std::string& logicalPersian);
    void stopListening();

    std::optional<eng::Action> m_waiting;
    Outcome m_outcome = Outcome::None;
};

} // namespace game
