/*
 * Turns each read or write of a user's value into one on the engine's preferences store, with the
 * current user name in front of the caller's name. The user name itself sits in that store under a
 * global key and is read again for each key built, so after SetUserName the same names reach
 * another user's values. Unit gathers several changes and hands them to the store together in
 * Commit.
 */
#include "game/frame/UserData.h"

#include "engine/prefs/Prefs.h"

namespace game {

using eng::PlayerPrefs;

std::string UserData::UserName() { return PlayerPrefs::GetString("UD-UserName", ""); }
void UserData::SetUserName(const std::string& name) { PlayerPrefs::SetString("UD-UserName", name); }

void UserData::SetString(const std::string& name, const std::string& data) { PlayerPrefs::SetString(Key(name), data); }
std::string UserData::GetString(const std::string& name, const std::string& defaultValue) {
    return PlayerPrefs::GetString(Key(name), defaultValue);
}
void UserData::SetInt(const std::string& name, int data) { PlayerPrefs::SetInt(Key(name), data); }
int UserData::GetInt(const std::string& name, int defaultValue) { return PlayerPrefs::GetInt(Key(name), defaultValue); }
void UserData::SetFloat(const std::string& name, float data) { PlayerPrefs::SetFloat(Key(name), data); }
float UserData::GetFloat(const std::string& name, float defaultValue) { return PlayerPrefs::GetFloat(Key(name), defaultValue); }
void UserData::SetBool(const std::string& name, bool data) { PlayerPrefs::SetInt(Key(name), data ? 1 : 0); }
// An absent key gives defaultValue, but a stored 2 reads as false even when defaultValue is true.
bool UserData::GetBool(const std::string& name, bool defaultValue) {
    const std::string key = Key(name);
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return PlayerPrefs::GetInt(key, 0) == 1;
}
bool UserData::HasKey(const std::string& name) { return PlayerPrefs::HasKey(Key(name)); }

// The user name goes into the key when the change is added, not at Commit: a unit filled for one
// user still writes to that user after SetUserName.
UserData::Unit& UserData::Unit::SetInt(const std::string& name, int data) {
    m_changes.setInt(Key(name), data);
    return *this;
}
UserData::Unit& UserData::Unit::SetString(const std::string& name, const std::string& data) {
    m_changes.setString(Key(name), data);
    return *this;
}
UserData::Unit& UserData::Unit::Delete(const std::string& name) {
    m_changes.deleteKey(Key(name));
    return *this;
}
UserData::Unit& UserData::Unit::SetGlobalInt(const std::string& key, int data) {
    m_changes.setInt(key, data);
    return *this;
}
UserData::Unit& UserData::Unit::Add(const Unit& later) {
    m_changes.add(later.m_changes);
    return *this;
}
// The changes stay in the unit, so a second Commit sends them again.
void UserData::Unit::Commit() const { PlayerPrefs::Commit(m_changes); }

} // namespace game
