#pragma once
// Per-user facade over the preferences store: every key is the user name, "-"
// and the caller's name. Bools are stored as the int 1 (true) or 0 (false).
#include <string>

#include "engine/prefs/Prefs.h"

namespace game {

class UserData final {
public:
    // Kept under the global key "UD-UserName"; absent reads as "".
    [[nodiscard]] static std::string UserName();
    static void SetUserName(const std::string& name);
    static void LoadUser(const std::string& username) { SetUserName(username); }

    [[nodiscard]] static std::string Key(const std::string& name) { return UserName() + "-" + name; }

    static void SetString(const std::string& name, const std::string& data);
    [[nodiscard]] static std::string GetString(const std::string& name, const std::string& defaultValue = {});
    static void SetInt(const std::string& name, int data);
    [[nodiscard]] static int GetInt(const std::string& name, int defaultValue = 0);
    static void SetFloat(const std::string& name, float data);
    [[nodiscard]] static float GetFloat(const std::string& name, float defaultValue = 0.0f);
    static void SetBool(const std::string& name, bool data);
    // True only when the stored int is exactly 1; an absent key reads `defaultValue`.
    [[nodiscard]] static bool GetBool(const std::string& name, bool defaultValue = false);
    [[nodiscard]] static bool HasKey(const std::string& name);

    // Changes of the user's data stored as one (eng::PrefsUnit): a payment and
    // what it pays for are kept together or not at all.
    class Unit final {
    public:
        Unit& SetInt(const std::string& name, int data);
        Unit& SetBool(const std::string& name, bool data) { return SetInt(name, data ? 1 : 0); }
        Unit& SetString(const std::string& name, const std::string& data);
        Unit& Delete(const std::string& name);
        // A key outside the user's data (no user name in front).
        Unit& SetGlobalInt(const std::string& key, int data);
        Unit& Add(const Unit& later);
        [[nodiscard]] bool Empty() const { return m_changes.empty(); }
        [[nodiscard]] const eng::PrefsUnit& Changes() const { return m_changes; }
        void Commit() const;

    private:
        eng::PrefsUnit m_changes;
    };
};

} // namespace game
