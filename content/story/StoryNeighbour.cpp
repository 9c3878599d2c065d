/*
 * Lets a person in the street be touched to open a question, and builds both that person and the
 * screen the question appears on. A touch leads to Ask, which either opens at once or sends the
 * character to a spot beside the person and opens on arrival. The question data is loaded once in
 * awake and handed to the shared MultiQuestionSystem instance, so that system has to exist before
 * a touch has any effect.
 */
#include "content/story/StoryNeighbour.h"

#include <cmath>

#include "content/story/StoryFigure.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/story/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"

namespace content::story {

using game::MultiQuestion::MultiQuestionSystem;
using game::MultiQuestion::UI_MultiQuestion_Button;
using namespace content::ui;

namespace {
// Rows repeat every 84 units and a button is 72 high, which leaves a gap of 12; the column is four
// pitches, 336, high.
constexpr float kButtonPitch = 84.0f;
constexpr eng::Vec2 kButtonSize{400, 72};
} // namespace

void StoryNeighbour::awake() { m_data = game::MultiQuestion::MultiQuestionData::Load(QuestionPath); }

void StoryNeighbour::onTouchUp() { Ask(); }

void StoryNeighbour::Ask() {
    game::Story_GamePlay* gameplay = game::Story_GamePlay::Instance.get();
    MultiQuestionSystem* questions = MultiQuestionSystem::Instance.get();
    // Already on the way somewhere, held by a conversation or another question: a touch does nothing.
    if (!m_data || gameplay == nullptr || questions == nullptr || questions->IsOpen() || !gameplay->CanMove() ||
        gameplay->PlayerGoingToPos)
        return;
    game::Story_CharacterMove* character = gameplay->MyCharacter.get();
    const eng::Vec3 here = transform().position();
    // With nobody to walk, or no driver to move them, the question opens without a walk.
    if (character == nullptr || !character->MyDriver) {
        open();
        return;
    }
    const float from = character->X();
    // The character stops on the side they come from, so the walk does not cross the person: with
    // the person at 10 and the character at 4, side is -1 and the stop is 8.4. An equal x counts
    // as the right side.
    const float side = from < here.x ? -1.0f : 1.0f;
    const eng::Vec3 stand{here.x + side * StandOff, here.y, here.z};
    // Within 0.2 of the stop there is no walk worth asking for.
    if (std::fabs(stand.x - from) < 0.2f) {
        open();
        return;
    }
    // A walk cut short (another walk asked for, the scene going) never arrives, and nothing opens.
    gameplay->PlayerGoToPos(stand, eng::bindFn(this, [this] { open(); }));
}

// Checks the state again because this also runs at the end of a walk, when a conversation or
// another question may have started since the touch.
void StoryNeighbour::open() {
    MultiQuestionSystem* questions = MultiQuestionSystem::Instance.get();
    game::Story_GamePlay* gameplay = game::Story_GamePlay::Instance.get();
    if (questions == nullptr || questions->IsOpen() || (gameplay != nullptr && !gameplay->CanMove())) return;
    questions->PlayMultiQuestion(m_data, transform().position(), nullptr);
}

MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root) {
    auto& canvas = makeCanvas(root, "QuestionCanvas", 800);
    auto& screen = makeFill(canvas, "Screen");
    // Dims the street and takes every touch while the question is open.
    addPanel(screen, eng::Color(0.03f, 0.02f, 0.05f, 0.45f), 0);
    // On the left, below the wallet: the character and the one asked stand in the middle, in sight.
    auto& column = makeRect(screen, "Column", {0.0f, 0.5f}, {36, 20}, {kButtonSize.x, kButtonPitch * 4});

    auto& system = canvas.addComponent<MultiQuestionSystem>();
    system.ScreenObj = screen;
    system.ParentOfButtonsRect = eng::RectTransform::of(column);
    system.EachButtomDelay = 0.2f;
    // Captures nothing, so the system can keep it and run it after this function has returned; the
    // constants it uses are at file scope.
    system.ButtonTemplate = [](eng::GameObject& host) {
        eng::RectTransform::of(host).place({0.5f, 1.0f}, {0, 0}, kButtonSize);
        auto& body = makeFill(host, "Body");
        eng::Button& button = makeButton(body, "Button", "", {0.5f, 0.5f}, {0, 0}, kButtonSize, palette::paper, palette::ink);
        auto& rim = makeRect(button.gameObject(), "Rim", {1.0f, 0.5f}, {-14, 0}, {18, 18});
        addPanel(rim, palette::saffron, 0).setShape(eng::Image::Shape::Circle);
        auto& b = host.addComponent<UI_MultiQuestion_Button>();
        b.Pitch = kButtonPitch;
        b.MyButton = button;
        b.MyText = button.gameObject().getComponentInChildren<eng::Text>();
        if (eng::Text* t = b.MyText.get()) t->setFontSize(30);
        auto& anim = host.addComponent<eng::Animator>();
        (void)anim.setController("anim/dialogue/QuestionButton");
        b.MyAnimator = anim;
        (void)button.onClick.subscribe(host, eng::bind(b, &UI_MultiQuestion_Button::OnClick));
    };
    return system;
}

void buildNeighbour(eng::GameObject& street, float x, float groundY) {
    auto& g = street.createChild("Neighbour");
    g.transform().setLocalPosition({x, groundY, 0});
    makeStoryFigure(g, avatarLook("dialogue/avatars/Customer02"), 2.5f, -20);
    // Facing our shop, on his left.
    g.transform().setLocalScale({-1, 1, 1});
    // The offset of 1.3 is half the height of 2.6, so the touch box rises from the feet.
    g.addComponent<eng::BoxCollider2D>(eng::Vec2{1.4f, 2.6f}, eng::Vec2{0.0f, 1.3f});
    g.addComponent<StoryNeighbour>();
    // A speech mark over his head says he can be asked.
    auto& mark = g.createChild("AskMark");
    mark.transform().setLocalPosition({0, 3.05f, 0});
    auto& bubble = mark.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, eng::Vec2{0.62f, 0.62f}, palette::paper);
    bubble.setSortingOrder(60);
    auto& dot = mark.createChild("Dots");
    for (int i = 0; i < 3; ++i) {
        auto& d = dot.createChild("Dot");
        // Gives -0.16, 0 and 0.16: dots 0.1 wide with gaps of 0.06, centred, so the mirrored
        // parent leaves the row looking the same.
        d.transform().setLocalPosition({-0.16f + 0.16f * static_cast<float>(i), 0, 0});
        d.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, eng::Vec2{0.1f, 0.1f}, palette::ink).setSortingOrder(61);
    }
}

} // namespace content::story
