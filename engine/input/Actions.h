#pragma once
// The player's actions, whatever holds the game: keys (bindings the player can
// change, kept in the preferences store) and a game controller (fixed: D-pad
// and left stick, A = Confirm, B = Back, Start = Pause). Pages and play ask
// for actions, never for keys, so every way of holding the game works alike.
//
// Stored form (key "Input-Bindings"): "1;Left=Left;Right=Right;...;Skip=Tab",
// a version, then each action with its keys separated by commas. A form from
// a newer version, an unknown action or key, or an action left without a key
// gives the defaults with one log line.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class Action { Left, Right, Up, Down, Confirm, Back, Pause, Skip };
inline constexpr int kActionCount = 8;

class Actions final {
public:
    static constexpr const char* kPrefsKey = "Input-Bindings";
    static constexpr int kVersion = 1;

    // Pressed in this frame (and not yet taken by someone else) / held.
    [[nodiscard]] static bool down(Action a);
    [[nodiscard]] static bool held(Action a);
    // Takes this frame's press away from every later reader.
    static void consume(Action a);

    [[nodiscard]] static const char* name(Action a);
    [[nodiscard]] static std::optional<Action> fromName(const std::string& name);

    // The keyboard keys bound to an action (controller buttons and Escape are fixed).
    [[nodiscard]] static const std::vector<std::string>& keys(Action a);
    // The controller button of an action ("PadA"...).
    [[nodiscard]] static const char* padButton(Action a);

    // Reads the bindings from the preferences store (defaults on bad data).
    static void load();
    // Binds `key` as the only key of `a` and stores the bindings. Refused
    // (nothing changes) when another action has the key, naming that action in
    // `conflict`, or for a key the game keeps for itself (Escape, F11, Alt,
    // controller buttons); then false.
    static bool rebind(Action a, const std::string& key, std::optional<Action>& conflict);
    // Back to the defaults, stored.
    static void resetToDefaults();

    // Parsing and writing the stored form (tests use them directly). parse
    // fills `why` and returns nullopt on bad data.
    using Bindings = std::array<std::vector<std::string>, kActionCount>;
    [[nodiscard]] static Bindings defaults();
    [[nodiscard]] static std::optional<Bindings> parse(const std::string& text, std::string& why);
    [[nodiscard]] static std::string format(const Bindings& b);
    // Whether the engine names this key (engine/core/Input.h).
    [[nodiscard]] static bool isKnownKey(const std::string& key);
    static void reset();

private:
    static inline Bindings s_bindings = defaults();
};

} // namespace eng
