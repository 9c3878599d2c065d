#include "scenes/dialogue/Conversation.h"

#include <string>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/ConversationVision.h"

namespace content {

using eng::Vec2;
using game::Conversation::ConversationSystem;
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
    addPanel(backdrop, eng::Color(0.03f, 0.02f, 0.05f, 0.38f), 0);
    auto& cast = makeFill(screen, "Cast");

    ConversationVision& right = buildPanel(screen, VisionAlign::Right);
    ConversationVision& left = buildPanel(screen, VisionAlign::Left);

    auto& startSound = canvasObj.addComponent<eng::AudioSource>();
    startSound.setOutputMixerGroup("Dialogue");
    startSound.setPlayOnAwake(false);

    auto& system = canvasObj.addComponent<ConversationSystem>();
    system.ScreenRoot = screen;
    system.CastRoot = cast;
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
    // Hidden from the first frame: the backdrop would otherwise take the touches of the page below.
    screen.setActive(false);
    return system;
}

} // namespace content
