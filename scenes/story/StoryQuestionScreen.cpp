/*
 * Builds the page where the player picks an answer, but none of the answers themselves. It lays a
 * dimmed cover and an empty column on a canvas of their own and gives both to the question system.
 * With them goes a template, a function that turns a bare host object into one working button each
 * time the system asks for an answer.
 */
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

MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root) { return buildQuestionScreen(root, ui::Layout::load("story/Layout")); }

MultiQuestionSystem& buildQuestionScreen(eng::GameObject& root, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "question");
    auto& canvas = makeCanvas(root, "QuestionCanvas", 800);
    auto& screen = L.cover(canvas, "Screen", "Dim");
    auto& column = L.rect(screen, "Column");

    // A question has no way out but an answer: Back does nothing here.
    focusPage(screen);
    auto& system = canvas.addComponent<MultiQuestionSystem>();
    system.ScreenObj = screen;
    system.ParentOfButtonsRect = eng::RectTransform::of(column);
    system.EachButtomDelay = 0.2f;
    // The template builds each answer when a question opens, long after the layout is gone: it keeps its boxes.
    system.ButtonTemplate = [item = L["Item"], buttonBox = L["Button"], bullet = L["Bullet"], labelBox = L["Label"]](eng::GameObject& host) {
        ui::place(host, item);
        // The button sits on an inner body, so the host keeps the layout's item box while the
        // controller and the button script still find everything beneath it.
        auto& body = makeFill(host, "Body");
        eng::Button& button = ui::makeButton(body, "Button", buttonBox);
        auto& rim = makeRect(button.gameObject(), "Rim", bullet.anchor, bullet.pos, bullet.size);
        addPanel(rim, bullet.fillOr(palette::saffron), 0).setShape(eng::Image::Shape::Circle);
        auto& b = host.addComponent<UI_MultiQuestion_Button>();
        // The pitch is the length of the layout's step without its sign: a column that steps by
        // -90 and one that steps by 90 both give 90.
        b.Pitch = std::abs(item.step.y);
        b.MyButton = button;
        // The text is looked up among the button's children, so the button has to be built first.
        // If there is none, only the label's placing is skipped and the rest is still wired.
        b.MyText = button.gameObject().getComponentInChildren<eng::Text>();
        if (eng::Text* t = b.MyText.get()) ui::place(t->gameObject(), labelBox);
        auto& anim = host.addComponent<eng::Animator>();
        (void)anim.setController("anim/dialogue/QuestionButton");
        b.MyAnimator = anim;
        (void)button.onClick.subscribe(host, eng::bind(b, &UI_MultiQuestion_Button::OnClick));
    };
    return system;
}

} // namespace content::story
