/*
 * Keeps the game's global settings in the preferences store and moves the player between shop
 * rounds and story episodes. Settings are read from the store at each call, so RefreshAudioMixer()
 * has to run after a volume or mute change before it is heard. A shop day the story waits for
 * passes through two in-memory flags and one stored key: SetEventForEndMarketGame() arms it,
 * OnPlayedMarketGame() and DayWorkedUnit() record it, and ConsumeStoryDay() clears it.
 */
#include "game/frame/MainManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/frame/NecessaryInfo.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/Story_Database.h"
#include "game/frame/UserData.h"

namespace game {

using eng::PlayerPrefs;

namespace {
// A missing key reads as false, and so does any stored number other than 1.
bool flag(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void setFlag(const char* key, bool v) { PlayerPrefs::SetInt(key, v ? 1 : 0); }
} // namespace

bool MainManager::TutorialPlayed() { return flag("TutorialPlayed"); }
void MainManager::SetTutorialPlayed(bool v) { setFlag("TutorialPlayed", v); }
bool MainManager::IsShowIntro() { return flag("IsShowIntro"); }
void MainManager::SetIsShowIntro(bool v) { setFlag("IsShowIntro", v); }
int MainManager::MarketPlayingCount() { return PlayerPrefs::GetInt("MarketPlayingCount", 0); }
void MainManager::SetMarketPlayingCount(int v) { PlayerPrefs::SetInt("MarketPlayingCount", v); }
bool MainManager::AudioVolume_Musics_Mute() { return flag("AudioVolume_Musics_Mute"); }
void MainManager::SetAudioVolume_Musics_Mute(bool v) { setFlag("AudioVolume_Musics_Mute", v); }
bool MainManager::AudioVolume_Dialogues_Mute() { return flag("AudioVolume_Dialogues_Mute"); }
void MainManager::SetAudioVolume_Dialogues_Mute(bool v) { setFlag("AudioVolume_Dialogues_Mute", v); }

namespace {
const char* volumeKey(MainManager::Volume v) {
    switch (v) {
    case MainManager::Volume::Music: return "AudioVolume_Musics";
    case MainManager::Volume::Dialogue: return "AudioVolume_Dialogues";
    default: return "AudioVolume_Effects";
    }
}
} // namespace

// Clamped on reading as well as on writing, so an out-of-range number already in the store still
// yields 0 to 100.
int MainManager::AudioVolume(Volume v) { return std::clamp(PlayerPrefs::GetInt(volumeKey(v), 100), 0, 100); }
void MainManager::SetAudioVolume(Volume v, int percent) { PlayerPrefs::SetInt(volumeKey(v), std::clamp(percent, 0, 100)); }

float MainManager::PercentToDb(int percent) {
    // Zero is answered here because its logarithm is minus infinity. Otherwise 10 % gives 20 x
    // log10(0.1) = -20 dB and 1 % gives -40 dB; anything over 100 counts as 100, so the result is
    // never above 0 dB.
    if (percent <= 0) return -80.0f;
    return std::max(-80.0f, 20.0f * std::log10(static_cast<float>(std::min(percent, 100)) / 100.0f));
}

bool MainManager::LargeText() { return flag("Text-Large"); }
void MainManager::SetLargeText(bool v) { setFlag("Text-Large", v); }

// Matches whole key names, not prefixes. A new setting that should outlive a reset has to be
// listed here, since ResetProgress() deletes what neither this list nor its caller keeps.
bool MainManager::KeptOnReset(const std::string& key) {
    static const char* const kept[] = {"AudioVolume_Musics_Mute", "AudioVolume_Dialogues_Mute", "AudioVolume_Musics",
                                       "AudioVolume_Dialogues",   "AudioVolume_Effects",        "Input-Bindings",
                                       "Window-Fullscreen",       "Text-Large",                 "Languege",
                                       "UD-UserName"};
    return std::any_of(std::begin(kept), std::end(kept), [&](const char* k) { return key == k; });
}

void MainManager::ResetProgress(const std::function<bool(const std::string&)>& alsoKept, const eng::PrefsUnit& fresh) {
    eng::PrefsUnit reset;
    std::size_t gone = 0;
    for (const auto& [key, value] : PlayerPrefs::store().entries()) {
        if (KeptOnReset(key) || (alsoKept && alsoKept(key))) continue;
        // The deletion is only noted in the unit; the store itself changes at Commit(), after the
        // walk over its entries has finished.
        reset.deleteKey(key);
        ++gone;
    }
    reset.add(fresh);
    PlayerPrefs::Commit(reset);
    eng::Log::info("progress reset: " + std::to_string(gone) + " keys forgotten");
}

void MainManager::setMixer(const std::string& parameter, float dB) {
    if (auto* mixer = BaseAudioMixer.get()) mixer->SetFloat(parameter, dB);
}

void MainManager::RefreshAudioMixer() {
    // A mute overrides the stored percentage without changing it, so unmuting brings back the
    // former volume. Effects have no mute switch and follow their percentage alone.
    setMixer("Music", AudioVolume_Musics_Mute() ? -80.0f : PercentToDb(AudioVolume(Volume::Music)));
    setMixer("Dialogue", AudioVolume_Dialogues_Mute() ? -80.0f : PercentToDb(AudioVolume(Volume::Dialogue)));
    setMixer("Sfx", PercentToDb(AudioVolume(Volume::Effects)));
}

void MainManager::MuteCars() { setMixer("Car", -80.0f); }
void MainManager::UnMuteCars() { setMixer("Car", 0.0f); }

// The unit stays empty unless SetEventForEndMarketGame() was called first. Nothing is stored here:
// the caller has to commit the unit.
UserData::Unit MainManager::DayWorkedUnit() const {
    UserData::Unit u;
    if (checkStartMarketGame) u.SetBool(StoryReplay::DayWorkedKey(), true);
    return u;
}

// Either source is enough: the flag covers the running session, and the stored key still answers
// after a restart has lost the flag.
bool MainManager::StoryDayWorked() const { return MarketGamePlayed || UserData::GetBool(StoryReplay::DayWorkedKey(), false); }

// The flags are cleared at once, but the stored key goes only when the caller commits the returned
// unit. Until then a stored key keeps StoryDayWorked() true.
UserData::Unit MainManager::ConsumeStoryDay() {
    MarketGamePlayed = false;
    checkStartMarketGame = false;
    UserData::Unit u;
    u.Delete(StoryReplay::DayWorkedKey());
    return u;
}

void MainManager::PlayMarketGame() {
    // The tutorial opens the same scene as a normal round, told apart by IsTutorial, and is not
    // counted as a shop day.
    if (!TutorialPlayed()) {
        IsTutorial = true;
    } else if (!StoryReplay::On()) {
        // A replayed day is not one of the shop's days: their count (and the pace it sets) stays.
        SetMarketPlayingCount(MarketPlayingCount() + 1);
    }
    Scenes::Load(SceneEnum::Story_Market, true);
}

void MainManager::TutorialEnd() {
    // Has to be set before PlayMarketGame(), which would otherwise take the tutorial branch again.
    // Outside a replay, the round opened here is counted.
    SetTutorialPlayed(true);
    IsTutorial = false;
    PlayMarketGame();
}

void MainManager::PlayStory() {
    // Until the intro flag is set, the cinematic opens whatever the current episode is, and the
    // episode list is not needed.
    if (!IsShowIntro()) {
        Scenes::LoadScene("Story_E01_StartCinematic");
        return;
    }
    Story_Database* db = Story_Database::Instance.get();
    if (db == nullptr) {
        eng::Log::error("PlayStory: there is no episode list (Story_Database); nothing is opened");
        return;
    }
    if (CurrentStoryEpisode < 0 || CurrentStoryEpisode >= static_cast<int>(db->Episodes.size())) {
        eng::Log::error("PlayStory: episode " + std::to_string(CurrentStoryEpisode) + " is outside the episode list (" +
                        std::to_string(db->Episodes.size()) + " episodes); nothing is opened");
        return;
    }
    Scenes::Load(db->Episodes[static_cast<std::size_t>(CurrentStoryEpisode)].Scene, true);
    // Undoes an earlier MuteCars(); the early returns above leave the car channel as it was.
    UnMuteCars();
}

bool MainManager::GetJavadBuyDone(int index) const { return UserData::GetBool("JavadBuyDone" + std::to_string(index), false); }
void MainManager::SetJavadBuyDone(int index, bool done) { UserData::SetBool("JavadBuyDone" + std::to_string(index), done); }
bool MainManager::GetFaridBuyDone(int index) const { return UserData::GetBool("FaridBuyDone" + std::to_string(index), false); }
void MainManager::SetFaridBuyDone(int index, bool done) { UserData::SetBool("FaridBuyDone" + std::to_string(index), done); }

// Gives the highest index bought, not the latest purchase: with 0 and 2 done it returns 2, even if
// 0 was bought after 2. It returns -1 when none is done.
int MainManager::GetLastJavad() const {
    int last = -1;
    for (int i = 0; i < 3; ++i) {
        if (GetJavadBuyDone(i)) last = i;
    }
    return last;
}

// Same rule as GetLastJavad(), over Farid's own three flags.
int MainManager::GetLastFarid() const {
    int last = -1;
    for (int i = 0; i < 3; ++i) {
        if (GetFaridBuyDone(i)) last = i;
    }
    return last;
}

void MainManager::OpenRateWindow() {
    NecessaryInfo* info = NecessaryInfo::Instance.get();
    if (info == nullptr) return;
    // Store is a plain int, so a value outside the enum is possible; it reaches the default and
    // opens nothing.
    switch (info->Store) {
    case static_cast<int>(TargetStore::Myket): eng::Services::urlOpener().open(info->MyketRatePageUrl); break;
    case static_cast<int>(TargetStore::CafeBazaar):
        eng::Services::intentLauncher().startActivity("android.intent.action.EDIT", info->CafeBazaarRatePageUrl);
        break;
    default: break;
    }
}

// An empty string means there is no link to offer: either NecessaryInfo does not exist or Store
// names neither shop.
std::string MainManager::GetStoreURL() const {
    NecessaryInfo* info = NecessaryInfo::Instance.get();
    if (info == nullptr) return "";
    switch (info->Store) {
    case static_cast<int>(TargetStore::CafeBazaar): return info->CafeBazaarLink;
    case static_cast<int>(TargetStore::Myket): return info->MyketLink;
    default: return "";
    }
}

} // namespace game
