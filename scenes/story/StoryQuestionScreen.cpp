#include "scenes/story/StoryQuestionScreen.h"

#include <cmath>

#include "scenes/story/StoryFigure.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"

namespace content::story {

using game::MultiQuestion::MultiQuestionSystem;
using game::MultiQuestion::UI_MultiQuestion_Button;
using namespace content::ui;

namespace {
constexpr float kButtonPitch = 84.0f;
constexpr eng::Vec2 kButtonSize{400, 72};
constexpr float kBulletRight = 14.0f; // from the button's right edge to the bullet's centre
constexpr float kBulletSize = 18.0f;
constexpr float kLabelInset = 18.0f;
// The label's right edge stands this far in from the button's: past the bullet, with a gap.
constexpr float kBulletRoom = kBulletRight + kBulletSize + 12.0f;
} // namespace

MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root) {
    auto& canvas = makeCanvas(root, "QuestionCanvas", 800);
    auto& screen = makeFill(canvas, "Screen");
    // Dims the street and takes every touch while the question is open.
    addPanel(screen, eng::Color(0.03f, 0.02f, 0.05f, 0.45f), 0);
    // On the left, below the wallet: the character and the one asked stand in the middle, in sight.
    auto& column = makeRect(screen, "Column", {0.0f, 0.5f}, {36, 20}, {kButtonSize.x, kButtonPitch * 4});

    // A question has no way out but an answer: Back does nothing here.
    focusPage(screen);
    auto& system = canvas.addComponent<MultiQuestionSystem>();
    system.ScreenObj = screen;
    system.ParentOfButtonsRect = eng::RectTransform::of(column);
    system.EachButtomDelay = 0.2f;
    system.ButtonTemplate = [](eng::GameObject& host) {
        eng::RectTransform::of(host).place({0.5f, 1.0f}, {0, 0}, kButtonSize);
        auto& body = makeFill(host, "Body");
        eng::Button& button = makeButton(body, "Button", "", {0.5f, 0.5f}, {0, 0}, kButtonSize, palette::paper, palette::ink);
        auto& rim = makeRect(button.gameObject(), "Rim", {1.0f, 0.5f}, {-kBulletRight, 0}, {kBulletSize, kBulletSize});
        addPanel(rim, palette::saffron, 0).setShape(eng::Image::Shape::Circle);
        auto& b = host.addComponent<UI_MultiQuestion_Button>();
        b.Pitch = kButtonPitch;
        b.MyButton = button;
        b.MyText = button.gameObject().getComponentInChildren<eng::Text>();
        if (eng::Text* t = b.MyText.get()) {
            t->setFontSize(30);
            // The label keeps off the bullet: Persian begins at the right, where the bullet sits.
            eng::RectTransform::of(t->gameObject()).stretch(kLabelInset, 2, kBulletRoom, -2);
        }
        auto& anim = host.addComponent<eng::Animator>();
        (void)anim.setController("anim/dialogue/QuestionButton");
        b.MyAnimator = anim;
        (void)button.onClick.subscribe(host, eng::bind(b, &UI_MultiQuestion_Button::OnClick));
    };
    return system;
}

} // namespace content::story
