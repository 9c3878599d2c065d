#pragma once
// The global manager: global switches and counters in the preferences store,
// the transitions into a shop round and into the story, the mixer's mute
// state, the companions' purchase flags and the store links.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"
#include "game/frame/UserData.h"

namespace eng {
class AudioMixer;
}

namespace game {

class MainManager final : public eng::Component {
public:
    static inline eng::Ref<MainManager> Instance;

    // Fields, authored with the "Core" scene.
    float AdReward_LastTime = 0.0f;
    float AdReward_Delay = 0.0f;
    int AdReward_Reward = 100;
    bool IsTutorial = false;
    bool MarketGamePlayed = false;
    bool checkStartMarketGame = false;
    int CurrentStoryEpisode = 0;
    eng::Ref<eng::AudioMixer> BaseAudioMixer;

    void awake() override { Instance = this; }
    void start() override { RefreshAudioMixer(); }

    // Global keys: every get reads the store and every set writes it.
    [[nodiscard]] static bool TutorialPlayed();
    static void SetTutorialPlayed(bool v);
    [[nodiscard]] static bool IsShowIntro();
    static void SetIsShowIntro(bool v);
    [[nodiscard]] static int MarketPlayingCount();
    static void SetMarketPlayingCount(int v);
    [[nodiscard]] static bool AudioVolume_Musics_Mute();
    static void SetAudioVolume_Musics_Mute(bool v);
    [[nodiscard]] static bool AudioVolume_Dialogues_Mute();
    static void SetAudioVolume_Dialogues_Mute(bool v);

    // Volumes in percent (0..100, 100 when never set), beside the mute switches.
    enum class Volume { Music, Dialogue, Effects };
    [[nodiscard]] static int AudioVolume(Volume v);
    static void SetAudioVolume(Volume v, int percent);
    // Percent to the mixer's decibels: 100 is 0 dB, half is about -6 dB, 0 is silence (-80 dB).
    [[nodiscard]] static float PercentToDb(int percent);
    // Larger conversation and task texts (125 %).
    [[nodiscard]] static bool LargeText();
    static void SetLargeText(bool v);
    static constexpr float LargeTextScale = 1.25f;
    // What a reset of progress keeps: the player's sound, keys, window and text size.
    [[nodiscard]] static bool KeptOnReset(const std::string& key);
    // Forgets the story, the shop and the wallet in one store unit: a stop
    // during a reset leaves all of the old progress or none of it. Keeps what
    // KeptOnReset or `alsoKept` names, and stores `fresh` (what the new game
    // begins with) in the same unit.
    static void ResetProgress(const std::function<bool(const std::string&)>& alsoKept = {}, const eng::PrefsUnit& fresh = {});

    void RefreshAudioMixer();
    void MuteCars();
    void UnMuteCars();
    void PlayMarketGame();
    void TutorialEnd();
    void PlayStory();
    void SetStoryEpisode(int c) { CurrentStoryEpisode = c; }
    void SetEventForEndMarketGame() { checkStartMarketGame = true; }
    void OnPlayedMarketGame() {
        if (checkStartMarketGame) MarketGamePlayed = true;
    }
    // The shop day the story waits for, once paid: stored in one unit with the
    // day's pay (DayWorkedUnit), so a stop after the pay still counts the day
    // and the day is not worked (and paid) again.
    // In a replay the day is kept under a key of the replay's own (StoryReplay::DayWorkedKey).
    static constexpr const char* StoryDayWorkedKey = "StoryShopDayWorked";
    [[nodiscard]] UserData::Unit DayWorkedUnit() const;
    [[nodiscard]] bool StoryDayWorked() const;
    // The story has counted the day: a unit to store with what counts it.
    [[nodiscard]] UserData::Unit ConsumeStoryDay();

    [[nodiscard]] bool GetJavadBuyDone(int index) const;
    void SetJavadBuyDone(int index, bool done);
    [[nodiscard]] bool GetFaridBuyDone(int index) const;
    void SetFaridBuyDone(int index, bool done);
    [[nodiscard]] int GetLastJavad() const;
    [[nodiscard]] int GetLastFarid() const;

    void OpenRateWindow();
    [[nodiscard]] std::string GetStoreURL() const;

    void requiredRefs(eng::RefCheck& check) const override { check.need("BaseAudioMixer", BaseAudioMixer); }

private:
    void setMixer(const std::string& parameter, float dB);
};

} // namespace game
