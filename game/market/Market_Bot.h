#pragma once
// The shop's bot: plays shop days as a player would, one touch at a time,
// through eng::BotScreen only: it taps what is drawn (the coins on the
// counter, a bag, a good the customer's list asks for, the give button, the
// pages' buttons), holds a walking button while what it wants is off the
// screen, and touches a conversation on. It plays `rounds` days, then quits.
//
// Skills: "perfect" reacts at once and never errs; "average" waits a moment
// before each touch and picks a wrong bag or good one time in ten;
// "careless" is slow and wrong three times in ten; "newcomer" takes about
// 1.2 s over each touch and is wrong one time in ten (a person on a first day).
//
// A day opened from another scene (the street's shop door) is played for that
// scene: once its game-over page is done the bot goes back there, whatever
// `rounds` says, and destroys its host; the next day gets a new bot.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/testing/BotRegistry.h"

namespace eng {
class BotScreen;
class Button;
class GameObject;
} // namespace eng

namespace game {

class Market;
class Market_Item;

class Market_Bot final : public eng::Component {
public:
    struct Skill {
        float minDelay = 0.0f; // seconds of thought before a touch, drawn per touch
        float maxDelay = 0.0f;
        float wrongPick = 0.0f; // chance that a bag or good picked is not the one asked for
    };
    // nullptr for an unknown name.
    [[nodiscard]] static const Skill* SkillNamed(const std::string& name);
    // Registers the bot for the shop scene and the "market" section of a run's report.
    static void Register();

    int Rounds = 1;
    Skill Level{};
    // Back to the scene the day was opened from, instead of quitting.
    bool BackToStory = false;

    void update() override;

private:
    [[nodiscard]] eng::BotScreen& screen() const;
    // Taps `target` when it can be touched. Otherwise walks towards it when a
    // walking button can be held, or waits; after waiting too long taps anyway
    // (a refused tap: the player would be stuck there).
    void reach(eng::GameObject& target);
    void tapped();
    bool collect(Market& m);
    void tutorial(Market& m);
    void serve(Market& m);
    void finishDay(Market& m);
    [[nodiscard]] bool wrong();

    eng::Ref<eng::GameObject> m_choice; // the bag or good picked, until touched
    const void* m_choiceFor = nullptr;  // the customer it was picked for
    eng::Ref<eng::Button> m_walking; // the walking button held down
    eng::Ref<eng::GameObject> m_walkTarget;
    float m_walkedFor = 0.0f;
    float m_stuckFor = 0.0f;
    int m_wait = 30; // frames
    float m_think = 0.0f; // seconds
    float m_quitIn = 0.0f;
    bool m_leaving = false; // gone back: the host goes once the touch is over
    int m_daysDone = 0;
};

} // namespace game
