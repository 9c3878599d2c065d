#include "scenes/dialogue/Conversation.h"

#include <string>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "game/dialogue/ConversationBacklog.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/ConversationVision.h"

namespace content {

using eng::Vec2;
using game::Conversation::ConversationSystem;
using game::Conversation::ConversationBacklog;
using game::Conversation::ConversationVision;
using game::Conversation::VisionAlign;
using namespace content::ui;

namespace {

// The screen is authored at 960x540, matching height: the panels' texts get
// the font sizes the panels choose, in these units.
constexpr Vec2 kReference{960.0f, 540.0f};
constexpr float kSideMargin = 22.0f;
constexpr float kPanelBottom = 14.0f;
constexpr float kPanelHeight = 170.0f;
constexpr float kAvatarSize = 206.0f;
constexpr float kTextInsetOuter = 30.0f;
constexpr float kTextInsetAvatar = kAvatarSize + 22.0f;
constexpr float kTextInsetTop = 22.0f;
constexpr float kTextInsetBottom = 16.0f;
constexpr float kNameTabWidth = 200.0f;
// A finger's width on a phone held sideways (some 38 CSS pixels at 390 high),
// and room for the longest label ("خودکار" with its state) at its font size.
constexpr float kControlWidth = 160.0f;
constexpr float kControlHeight = 53.0f;
constexpr float kControlFontSize = 22.0f;
constexpr float kControlGap = 3.0f;
// A column at the right edge, below the shop signs (the strip between them and the HUD's top
// row, which the conversation leaves in view, is too low for a finger) and above the panel:
// a sign is anywhere across the screen as the camera follows, but never this low, and the
// column ends above the top of a speaker's avatar on the right (330 units down).
constexpr float kControlsTop = 162.0f;
constexpr float kBacklogHeight = 470.0f;
constexpr int kBacklogRows = 6;
constexpr float kBacklogRowHeight = 72.0f; // the name, then two lines of text
// The speaker's name is no smaller than the smallest line style, so it reads on a phone too.
constexpr float kBacklogNameFont = 20.0f;
constexpr float kBacklogNameHeight = 26.0f;
constexpr float kNameTabHeight = 40.0f;

const eng::Color kBubble(0.09f, 0.12f, 0.19f, 0.94f);

ConversationVision& buildPanel(eng::GameObject& screen, VisionAlign side) {
    const bool right = side == VisionAlign::Right;
    auto& panel = screen.createChild(right ? "RightVision" : "LeftVision");
    auto& rect = eng::RectTransform::of(panel);
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).setPivot({0.5f, 0.0f});
    rect.setAnchoredPosition({0.0f, kPanelBottom}).setSizeDelta({-2.0f * kSideMargin, kPanelHeight});

    // The bubble: a saffron rim, the dark face inset in it, and a tab under the avatar.
    auto& rim = makeFill(panel, "Bubble");
    addPanel(rim, palette::saffron, 24.0f).setRaycastTarget(false);
    auto& face = makeFill(rim, "Face");
    eng::RectTransform::of(face).stretch(4, 4, 4, 4);
    addPanel(face, kBubble, 21.0f).setRaycastTarget(false);
    auto& stripe = makeRect(face, "Stripe", {right ? 0.0f : 1.0f, 1.0f}, {right ? 26.0f : -26.0f, -10.0f}, {120.0f, 6.0f});
    eng::RectTransform::of(stripe).setPivot({right ? 0.0f : 1.0f, 1.0f});
    addPanel(stripe, palette::turquoise, 3.0f).setRaycastTarget(false);

    // The avatar stands at the panel's outer end and rises above the bubble.
    auto& slot = panel.createChild("AvatarPlace");
    eng::RectTransform::of(slot)
        .setAnchors({right ? 1.0f : 0.0f, 0.0f}, {right ? 1.0f : 0.0f, 0.0f})
        .setPivot({right ? 1.0f : 0.0f, 0.0f})
        .setAnchoredPosition({right ? -8.0f : 8.0f, 4.0f})
        .setSizeDelta({kAvatarSize, kAvatarSize});

    auto& textObj = makeFill(panel, "Text");
    auto& text = textObj.addComponent<eng::Text>();
    text.setFontSize(ConversationVision::kWideFontRight).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Top);
    text.setColor(palette::paper);
    text.setRaycastTarget(false);

    // The speaker's name: a saffron tab on the bubble's top edge, beside the avatar.
    auto& tab = makeRect(panel, "NameTab", {right ? 1.0f : 0.0f, 1.0f}, {right ? -kTextInsetAvatar + 20.0f : kTextInsetAvatar - 20.0f, 0.0f},
                         {kNameTabWidth, kNameTabHeight});
    eng::RectTransform::of(tab).setPivot({right ? 1.0f : 0.0f, 0.5f});
    addPanel(tab, palette::saffron, 14.0f).setRaycastTarget(false);
    auto& nameObj = makeFill(tab, "Name");
    auto& name = nameObj.addComponent<eng::Text>();
    name.setFontSize(24.0f).setAlignment(eng::Text::Align::Center, eng::Text::VAlign::Middle);
    name.setColor(palette::ink);
    name.setRaycastTarget(false);
    tab.setActive(false);

    auto& anim = panel.addComponent<eng::Animator>();
    anim.setController(right ? "anim/dialogue/VisionRight" : "anim/dialogue/VisionLeft");
    auto& voice = panel.addComponent<eng::AudioSource>();
    voice.setOutputMixerGroup("Dialogue");
    voice.setPlayOnAwake(false);

    auto& vision = panel.addComponent<ConversationVision>();
    vision.MyVision = side;
    vision.AvatarPlaceRect = eng::RectTransform::of(slot);
    vision.MyText = text;
    vision.NameTab = tab;
    vision.NameText = name;
    vision.EachLetterTypeTime = 0.035f;
    vision.BaseAnimator = anim;
    vision.AudioPlayer = voice;
    const float avatarSideLeft = right ? kTextInsetOuter : kTextInsetAvatar;
    const float avatarSideRight = right ? kTextInsetAvatar : kTextInsetOuter;
    vision.TextInsetsWithAvatar = ConversationVision::TextInsets{avatarSideLeft, kTextInsetBottom, avatarSideRight, kTextInsetTop};
    vision.TextInsetsWithoutAvatar =
        ConversationVision::TextInsets{kTextInsetOuter, kTextInsetBottom, kTextInsetOuter, kTextInsetTop};
    eng::RectTransform::of(textObj).stretch(avatarSideLeft, kTextInsetBottom, avatarSideRight, kTextInsetTop);
    return vision;
}

// Beside the screen rather than on it: a touch on them is theirs, not a touch that moves the line on.
void buildControls(eng::GameObject& canvas, ConversationSystem& system) {
    auto& bar = makeRect(canvas, "Controls", {1.0f, 1.0f}, {-kSideMargin, -kControlsTop}, {kControlWidth, 3.0f * kControlHeight + 2.0f * kControlGap});
    eng::RectTransform::of(bar).setPivot({1.0f, 1.0f});
    const struct {
        const char* name;
        const char* label;
    } controls[] = {{"Backlog", "گفته‌ها"}, {"Skip", "پرش: خاموش"}, {"Auto", "خودکار: خاموش"}};
    for (int i = 0; i < 3; ++i) {
        const float y = -static_cast<float>(i) * (kControlHeight + kControlGap);
        eng::Button& b = makeButton(bar, controls[i].name, fa(controls[i].label), {0.5f, 1.0f}, {0.0f, y}, {kControlWidth, kControlHeight},
                                    palette::frame, palette::paper);
        eng::Text* label = nullptr;
        if (eng::GameObject* face = b.gameObject().findChild("Face"))
            if (eng::GameObject* l = face->findChild("Label")) label = l->getComponent<eng::Text>();
        if (label != nullptr) label->setFontSize(kControlFontSize);
        switch (i) {
        case 0: b.onClick.subscribe(system, eng::bind(system, &ConversationSystem::OpenBacklog)); break;
        case 1:
            b.onClick.subscribe(system, eng::bind(system, &ConversationSystem::ToggleSkip));
            system.SkipLabel = label;
            break;
        default:
            b.onClick.subscribe(system, eng::bind(system, &ConversationSystem::CycleAuto));
            system.AutoLabel = label;
            break;
        }
    }
    system.Controls = bar;
    bar.setActive(false);
}

void buildBacklog(eng::GameObject& canvas, ConversationSystem& system) {
    auto& page = makeFill(canvas, "Backlog");
    addPanel(page, eng::Color(0.03f, 0.02f, 0.05f, 0.72f), 0);
    auto& backlog = canvas.addComponent<ConversationBacklog>();
    backlog.Page = page;
    // As wide as the screen allows, less a margin: a 4:3 screen is 720 units wide.
    auto& panel = page.createChild("Panel");
    eng::RectTransform::of(panel)
        .setAnchors({0.0f, 0.5f}, {1.0f, 0.5f})
        .setPivot({0.5f, 0.5f})
        .setAnchoredPosition({0.0f, 0.0f})
        .setSizeDelta({-2.0f * kSideMargin, kBacklogHeight});
    addPanel(panel, palette::saffron, 20.0f);
    auto& face = makeFill(panel, "Face");
    eng::RectTransform::of(face).stretch(4, 4, 4, 4);
    addPanel(face, kBubble, 17.0f);
    for (int i = 0; i < kBacklogRows; ++i) {
        const float top = 16.0f + static_cast<float>(i) * kBacklogRowHeight;
        auto& name = makeLabel(face, "Name" + std::to_string(i), "", kBacklogNameFont, palette::saffron, {1.0f, 1.0f}, {-24.0f, -top},
                               {260.0f, kBacklogNameHeight});
        name.setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
        auto& lineObj = face.createChild("Line" + std::to_string(i));
        eng::RectTransform::of(lineObj)
            .setAnchors({0.0f, 1.0f}, {1.0f, 1.0f})
            .setPivot({0.5f, 1.0f})
            .setAnchoredPosition({-12.0f, -(top + kBacklogNameHeight)})
            .setSizeDelta({-120.0f, 46.0f});
        auto& line = lineObj.addComponent<eng::Text>();
        line.setFontSize(18.0f).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Top);
        line.setColor(palette::paper);
        line.setRaycastTarget(false);
        line.setRightToLeft(true);
        backlog.Names.emplace_back(name);
        backlog.Lines.emplace_back(line);
    }
    // Scrolling by touch, and the way back to the conversation.
    auto arrowButton = [&face](const char* name, float y, float degrees) -> eng::Button& {
        eng::Button& b = makeButton(face, name, "", {0.0f, 0.5f}, {24.0f, y}, {64.0f, 64.0f}, palette::frame, palette::paper);
        auto& arrow = makeRect(b.gameObject(), "Arrow", {0.5f, 0.5f}, {0.0f, 2.0f}, {30.0f, 30.0f});
        arrow.transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
        auto& pic = arrow.addComponent<eng::Image>();
        pic.setSprite("story/art/edge_arrow.png");
        pic.setColor(palette::paper);
        pic.setRaycastTarget(false);
        return b;
    };
    // The picture points right: turned up for older lines, down for newer.
    eng::Button& older = arrowButton("Older", 80.0f, 90.0f);
    older.onClick.subscribe(backlog, eng::bindFn(backlog, [b = &backlog] { b->Scroll(1); }));
    eng::Button& newer = arrowButton("Newer", -10.0f, -90.0f);
    newer.onClick.subscribe(backlog, eng::bindFn(backlog, [b = &backlog] { b->Scroll(-1); }));
    auto& back = makeButton(face, "Close", fa("بازگشت"), {0.0f, 0.0f}, {16.0f, 16.0f}, {110.0f, 52.0f}, palette::pomegranate);
    back.onClick.subscribe(backlog, eng::bind(backlog, &ConversationBacklog::Close));
    system.Backlog = backlog;
    page.setActive(false);
}

} // namespace

ConversationSystem& buildConversation(eng::GameObject& parent) {
    auto& canvasObj = parent.createChild("ConversationCanvas");
    canvasObj.addComponent<eng::Canvas>()
        .setReferenceResolution(kReference)
        .setMatchWidthOrHeight(1.0f)
        .setSortingOrder(kConversationSortingOrder);
    eng::RectTransform::of(canvasObj);

    auto& screen = makeFill(canvasObj, "Screen");
    // Dims the page behind and takes every touch, so nothing under the conversation reacts.
    auto& backdrop = makeFill(screen, "Backdrop");
    eng::Image& dim = addPanel(backdrop, eng::Color(0.03f, 0.02f, 0.05f, 0.38f), 0);
    auto& cast = makeFill(screen, "Cast");

    ConversationVision& right = buildPanel(screen, VisionAlign::Right);
    ConversationVision& left = buildPanel(screen, VisionAlign::Left);

    auto& startSound = canvasObj.addComponent<eng::AudioSource>();
    startSound.setOutputMixerGroup("Dialogue");
    startSound.setPlayOnAwake(false);

    auto& system = canvasObj.addComponent<ConversationSystem>();
    system.ScreenRoot = screen;
    system.CastRoot = cast;
    system.Backdrop = dim;
    system.RightVision = right;
    system.LeftVision = left;
    system.AudioSource = startSound;
    // Characters per line at the panels' font sizes (26 and 23 wide, 21 and 18 narrow): 12 to 14
    // units a character wide, so that a line fills some nine tenths of a 16:9 panel (880 units
    // beside the avatar, 1150 without) and of a 4:3 one (560 and 790).
    system.PersianTextLineSize = 60;
    system.PersianTextLineSizeWithoutAvatar = 80;
    system.EnglishTextLineSize = 60;
    system.EnglishTextLineSizeWithoutAvatar = 80;
    system.EnglishTextLineSize_iPad = 46;
    system.EnglishTextLineSizeWithoutAvatar_iPad = 64;
    right.Player = system;
    left.Player = system;
    buildControls(canvasObj, system);
    buildBacklog(canvasObj, system);
    // Hidden from the first frame: the backdrop would otherwise take the touches of the page below.
    screen.setActive(false);
    return system;
}

} // namespace content
