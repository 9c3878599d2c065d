#pragma once
// The seller behind the counter: the four actions the round decides (lift a
// bag, put a good in, hand the bag over, throw it away), each with its pose
// and a busy time during which no other action is accepted, and the walking
// buttons and keys.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class GameObject;
} // namespace eng

namespace game {

class Bag;
class Character;
class Market_CharacterMovement;
class PlayerVoice;

class Market_Seller final : public eng::Component {
public:
    // Busy times of the actions, seconds.
    static constexpr float PickBagLift = 0.33f;
    static constexpr float PickBagRest = 0.1f;
    static constexpr float PickItemTime = 0.33f;
    static constexpr float GiveTime = 0.67f;
    static constexpr float ThrowRelease = 0.63f;
    static constexpr float ThrowRest = 0.2f;

    eng::Ref<Market_CharacterMovement> _character;
    bool IsControllWithKeys = false;
    eng::Ref<eng::GameObject> HandPoint;
    eng::Ref<PlayerVoice> Voice;
    bool isHaveBag = false;
    bool isPickingBag = false;
    bool isThrowing = false;
    bool isPickingItem = false;
    bool isGivingBag = false;
    eng::Ref<Bag> currentBag;
    eng::Ref<eng::AudioSource> GiveSfx;

    [[nodiscard]] bool CanDoAction() const;
    [[nodiscard]] bool CanMove() const;
    [[nodiscard]] bool IsHaveBag() const { return isHaveBag; }
    void Active(eng::Vec3 pos);
    void PickUpBag(Bag& b);
    void PickItem();
    void GiveBag(eng::Vec3 pos);
    void ThrowBag();
    void LookAt(eng::Vec3 pos);
    void SetSpeed(float f);
    [[nodiscard]] eng::Vec3 GetPos() const;
    void ForceStop();
    void OnClickRight_Down();
    void OnClickRight_Up();
    void OnClickLeft_Down();
    void OnClickLeft_Up();

    void update() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_character", _character).need("HandPoint", HandPoint).need("Voice", Voice)
            .need("GiveSfx", GiveSfx);
    }

private:
    bool m_leftHeld = false;
    bool m_rightHeld = false;

    [[nodiscard]] Character* figure() const;
    void play(const char* smallState, const char* mediumState, const char* bigState);
};

} // namespace game
