/*
 * Answers action queries by asking Input about up to three sources: a fixed controller button,
 * Escape for Back, and the player's key list. The lists sit in one shared array indexed by the
 * action's number, like the name and button tables. load fills it from PlayerPrefs through parse;
 * rebind and resetToDefaults change it and write it back through format. parse and rebind enforce
 * the same rules: a key must be known and not reserved, and no two actions may share one.
 */
#include "engine/input/Actions.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace eng {

namespace {

// Indexed by Action, so the order must follow the enum. These strings also go into the stored
// form: if one changes, bindings saved with the old text fail in parse as an unknown action.
constexpr std::array<const char*, kActionCount> kNames{"Left", "Right", "Up", "Down", "Confirm", "Back", "Pause", "Skip"};
constexpr std::array<const char*, kActionCount> kPad{"PadLeft", "PadRight", "PadUp", "PadDown", "PadA", "PadB", "PadStart", "PadY"};

std::size_t idx(Action a) { return static_cast<std::size_t>(a); }

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "" and "b". parse relies on this
// when it takes front() unchecked.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (const char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Keys with a fixed meaning of their own: Escape cancels a rebinding, F11 and
// Alt(+Enter) change the window.
bool reserved(const std::string& key) {
    return key == "Escape" || key == "F11" || key == "LeftAlt" || key == "RightAlt" || key.rfind("Pad", 0) == 0;
}

// Escape is always Back, whatever else is bound: a way back the player cannot lose.
const char* fixedKey(Action a) { return a == Action::Back ? "Escape" : nullptr; }

} // namespace

bool Actions::down(Action a) {
    if (Input::keyDown(kPad[idx(a)])) return true;
    if (const char* k = fixedKey(a); k != nullptr && Input::keyDown(k)) return true;
    return std::any_of(s_bindings[idx(a)].begin(), s_bindings[idx(a)].end(), [](const std::string& k) { return Input::keyDown(k); });
}

bool Actions::held(Action a) {
    if (Input::key(kPad[idx(a)])) return true;
    if (const char* k = fixedKey(a); k != nullptr && Input::key(k)) return true;
    return std::any_of(s_bindings[idx(a)].begin(), s_bindings[idx(a)].end(), [](const std::string& k) { return Input::key(k); });
}

// Covers the same sources as down; one left out here would still report the press to a later
// reader.
void Actions::consume(Action a) {
    Input::consumeKeyDown(kPad[idx(a)]);
    if (const char* k = fixedKey(a)) Input::consumeKeyDown(k);
    for (const std::string& k : s_bindings[idx(a)]) Input::consumeKeyDown(k);
}

const char* Actions::name(Action a) { return kNames[idx(a)]; }

std::optional<Action> Actions::fromName(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Action>(i);
    }
    return std::nullopt;
}

const std::vector<std::string>& Actions::keys(Action a) { return s_bindings[idx(a)]; }

const char* Actions::padButton(Action a) { return kPad[idx(a)]; }

Actions::Bindings Actions::defaults() {
    Bindings b;
    b[idx(Action::Left)] = {"Left"};
    b[idx(Action::Right)] = {"Right"};
    b[idx(Action::Up)] = {"Up"};
    b[idx(Action::Down)] = {"Down"};
    b[idx(Action::Confirm)] = {"Return"};
    b[idx(Action::Back)] = {"Backspace"};
    b[idx(Action::Pause)] = {"p"};
    b[idx(Action::Skip)] = {"Tab"};
    return b;
}

bool Actions::isKnownKey(const std::string& key) {
    if (key.size() == 1) return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        const std::string n = key.substr(1);
        if (!std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        // The digit check keeps stoi from throwing on a name such as "Fx", and two digits at most
        // can't overflow. F0 and F13 fail the range.
        const int f = std::stoi(n);
        return f >= 1 && f <= 12;
    }
    static const std::array<const char*, 15> named{"Space",      "Return",      "Escape",       "Tab",       "Backspace",
                                                   "Left",       "Right",       "Up",           "Down",      "LeftAlt",
                                                   "RightAlt",   "LeftControl", "RightControl", "LeftShift", "RightShift"};
    return std::any_of(named.begin(), named.end(), [&](const char* n) { return key == n; });
}

// Stops at the first problem and builds into a local, so the caller gets a complete set of
// bindings or none.
std::optional<Actions::Bindings> Actions::parse(const std::string& text, std::string& why) {
    const std::vector<std::string> parts = split(text, ';');
    const std::string& version = parts.front();
    // Digits only and at most six of them, so the stoi below can't throw.
    if (version.empty() || !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        version.size() > 6) {
        why = "no version";
        return std::nullopt;
    }
    if (std::stoi(version) != kVersion) {
        why = "version " + version + " (this game reads " + std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    Bindings b;
    std::array<bool, kActionCount> seen{};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const auto eq = part.find('=');
        if (eq == std::string::npos) {
            why = "entry '" + part + "' has no '='";
            return std::nullopt;
        }
        const auto action = fromName(part.substr(0, eq));
        if (!action) {
            why = "unknown action '" + part.substr(0, eq) + "'";
            return std::nullopt;
        }
        if (seen[idx(*action)]) {
            why = "action '" + part.substr(0, eq) + "' given twice";
            return std::nullopt;
        }
        seen[idx(*action)] = true;
        // "Up=" splits into one empty key, which isKnownKey refuses, so an entry that passes has
        // at least one key.
        for (const std::string& key : split(part.substr(eq + 1), ',')) {
            if (!isKnownKey(key) || reserved(key)) {
                why = "action '" + part.substr(0, eq) + "': unknown key '" + key + "'";
                return std::nullopt;
            }
            // b already holds this action's earlier keys, so "Left=a,a" is refused just like
            // "Left=a;Right=a".
            for (std::size_t other = 0; other < b.size(); ++other) {
                if (std::find(b[other].begin(), b[other].end(), key) != b[other].end()) {
                    why = "key '" + key + "' bound to both " + kNames[other] + " and " + part.substr(0, eq);
                    return std::nullopt;
                }
            }
            b[idx(*action)].push_back(key);
        }
    }
    // Catches an action the text never mentions, which would otherwise end up with an empty key
    // list.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            why = std::string("action '") + kNames[i] + "' has no key";
            return std::nullopt;
        }
    }
    return b;
}

std::string Actions::format(const Bindings& b) {
    std::string out = std::to_string(kVersion);
    for (std::size_t i = 0; i < b.size(); ++i) {
        out += ';';
        out += kNames[i];
        out += '=';
        for (std::size_t k = 0; k < b[i].size(); ++k) {
            if (k > 0) out += ',';
            out += b[i][k];
        }
    }
    return out;
}

void Actions::load() {
    // Defaults go in first, so a missing entry or bad text still leaves working bindings. Bad text
    // stays in the store until rebind or resetToDefaults writes over it.
    s_bindings = defaults();
    if (!PlayerPrefs::HasKey(kPrefsKey)) return;
    std::string why;
    if (auto b = parse(PlayerPrefs::GetString(kPrefsKey), why)) {
        s_bindings = std::move(*b);
    } else {
        Log::warning(std::string("key bindings in the store (") + kPrefsKey + "): " + why + "; using the default keys");
    }
}

// When the result is false, an empty `conflict` means the key itself was refused. With the default
// keys, binding Up to "Left" returns false with `conflict` set to Left.
bool Actions::rebind(Action a, const std::string& key, std::optional<Action>& conflict) {
    conflict.reset();
    if (!isKnownKey(key) || reserved(key)) return false;
    for (std::size_t i = 0; i < s_bindings.size(); ++i) {
        // An action's own keys are no conflict: rebinding it to a key it already has succeeds and
        // drops its others.
        if (i == idx(a)) continue;
        if (std::find(s_bindings[i].begin(), s_bindings[i].end(), key) != s_bindings[i].end()) {
            conflict = static_cast<Action>(i);
            return false;
        }
    }
    s_bindings[idx(a)] = {key};
    PlayerPrefs::SetString(kPrefsKey, format(s_bindings));
    return true;
}

void Actions::resetToDefaults() {
    s_bindings = defaults();
    PlayerPrefs::SetString(kPrefsKey, format(s_bindings));
}

// Leaves the store alone, so the next load brings saved bindings back.
void Actions::reset() { s_bindings = defaults(); }

} // namespace eng
