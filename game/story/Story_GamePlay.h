#pragma once
// The street's controller: starts the scene (weather, character, camera),
// owns the freeze stack that decides whether the player may walk, runs the
// interactive points' flow, walks the character to a position on request,
// plays additive scenes behind the loading page, sets the environment
// loudness and offers the way to the shop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "game/frame/SceneController.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/frame/UserData.h"

namespace eng {
class AudioMixer;
}
namespace game::Conversation {
struct ConversationData;
}

namespace game {

class Story_BlackLoading;
class Story_Camera;
class Story_Input;
class Story_Pause;
class Story_ShopPage;
class InteractivePointBase;

class Story_GamePlay final : public SceneController {
public:
    enum class CharacterState : int { Freeze = 0, Free = 1 };
    using WindType = Story_WindType;

    // Persian, stored shaped and in display order: "do you want to go to the shop?"
    static constexpr const char* kAskGoShop = "؟ﻩﺯﺎﻐﻣ ىﺮﺑ ىﺍﻮﺨﯿﻣ";

    static inline eng::Ref<Story_GamePlay> Instance;

    eng::Ref<Story_CharacterMove> MyCharacter;
    eng::Ref<Story_Camera> MyCamera;
    eng::Ref<Story_Input> _input;
    eng::Ref<Story_Pause> _pause;
    eng::Ref<Story_BlackLoading> BlackLoading;
    eng::Ref<Story_ShopPage> ShopPage;
    // The street's own buttons and board (shop, pause, task): put away while a
    // scene is played over the street, which has controls of its own.
    std::vector<eng::Ref<eng::GameObject>> HiddenUnderAdditive;
    std::vector<CharacterState> lastCharacterState;
    CharacterState CurrentChracterState = CharacterState::Free;
    eng::Vec3 DefaultSpawnPos{};
    WindType CurrentTypeWind = WindType::None;
    bool IsRaining = false;
    eng::Ref<eng::GameObject> _rightWind;
    eng::Ref<eng::GameObject> _leftWind;
    eng::Ref<eng::GameObject> _rainObj; // optional, like the winds: a street may have no weather
    eng::Ref<eng::AudioMixer> EnvironmentAudioMixer;
    float EnvironmentMaxVolume = -8.0f;
    eng::Event<bool> OnChangeRain;
    eng::Ref<InteractivePointBase> CurrentPoint;
    bool PlayerGoingToPos = false;
    // Alpha of the item arrows' canvas (the points' markers): hidden during additive scenes.
    std::function<void(float)> SetItemArrowsAlpha;

    [[nodiscard]] bool CanMove() const { return CurrentChracterState == CharacterState::Free; }
    // What is over the street now: a conversation, a question, a message, the
    // purchase page or a scene on top; empty when none is.
    [[nodiscard]] std::string OnTop() const;
    // OnTop(), or a freeze: what holds the street, so that nothing else may
    // start; empty when free.
    [[nodiscard]] std::string HeldBy() const;
    // HeldBy(), or a point's job pending or the walk to it; a touch on a point,
    // a companion's tag or the shop button is refused (logged) while set.
    [[nodiscard]] std::string BusyWith() const;
    // Whether `what` may start now; logs the refusal when not.
    [[nodiscard]] bool MayStart(const std::string& what) const;
    void FreezeCharacter();
    void UnFreeze();
    void Pause();
    void UnPause();
    void CharacterLookAtPoint(eng::Vec3 pos);
    void SetCurrentZone(InteractivePointBase& zone, bool autoJob);
    void SetNullCurrentZone(InteractivePointBase* zone);
    void DoCurrentZoneJob(int index) { doZoneJob(index); }
    void ActiveZoneJobIsDone(InteractivePointBase& zone, int indexOfJob);
    void PlayerGoToPos(eng::Vec3 pos, std::function<void()> end = {});
    void EndPlayerGoToPos();
    // One scene on top at a time: false (logged, `end` dropped) while another
    // is asked for or on show, so no request takes over another's end.
    bool PlayAdditive(const std::string& name, const std::string& customStartTextLoading,
                      const std::string& customEndTextLoading, std::function<void()> end = {});
    // Called by the additive scene when it has ended (its result is not used here).
    void AdditiveSceneEnded(bool result);
    [[nodiscard]] const std::string& AdditiveEndText() const { return m_additiveEndText; }
    void SetEnvironmentVolume(float f);
    // Opens the purchase page for `item`; false when there is none to open.
    bool ShowShop(const InteractivePoint::BuyItem& item, std::function<void(bool)> onResult, UserData::Unit with = {});
    void OnUiClickMarket();
    // A conversation handed over by an event trigger; nothing is played.
    void PlayConversation(const std::shared_ptr<const Conversation::ConversationData>& data);
    [[nodiscard]] eng::Vec3 SpawnPos() const { return m_spawn; }

    void awake() override { Instance = this; }
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyCharacter", MyCharacter).need("MyCamera", MyCamera).need("_input", _input).need("_pause", _pause)
            .need("BlackLoading", BlackLoading);
    }
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void selectCurrentZone();
    void selectCurrentZoneJob();
    void doZoneJob(int index);
    void drawWeather();
    void setItemArrowsAlpha(float a);
    void setStreetHud(bool shown);
    bool m_paused = false; // the pause page stopped the street's clock
    bool m_walletHidden = false; // the wallet was put away under a scene on top
    [[nodiscard]] eng::Vec3 spawnPosition() const;
    eng::Vec3 m_spawn{};
    std::function<void()> m_additiveEnded;
    std::string m_additiveScene; // the scene asked for, from the request until its end has run
    std::string m_additiveEndText;
};

} // namespace game
