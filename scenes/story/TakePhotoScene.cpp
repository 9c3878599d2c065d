/*
 * Assembles the photo game: a wide picture far from the street, a camera on a rig to look over it,
 * and a canvas with the finder, the buttons and the flash. The game component is added early, and
 * each part is handed to it as it is built. The episode on show chooses the photo table, with
 * defaults standing in where it gives nothing. Children are added to the canvas from back to
 * front, so the flying photos pass over their slots and the flash lies over everything.
 */
#include "scenes/story/TakePhotoScene.h"

#include <string>

#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/ConversationData.h"
#include "game/story/progress/StoryData.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Flash.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Photo.h"

namespace content::story {

using eng::Color;
using eng::Vec2;
using namespace content::ui;

namespace {

// Far above the street: the picture never shows in the street's view.
constexpr eng::Vec3 kPlace{0.0f, 1000.0f, 0.0f};
constexpr Vec2 kPictureSize{32.0f, 12.8f}; // 1600 x 640 pixels at 50 to a unit
// The defaults also serve when no episode is on show at all.
constexpr const char* kDefaultPhotos = "story/TakePhoto_E00"; // for a story whose episode names none
constexpr const char* kDefaultPicture = "story/art/photo_street.png";
// A square-cornered strip that takes no presses, so the finder does not get in the way of a drag
// over the picture.
eng::Image& bar(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    auto& g = makeRect(parent, name, anchor, pos, size);
    eng::Image& img = addPanel(g, color, 0.0f);
    img.setRaycastTarget(false);
    return img;
}

// Four corner brackets around the middle of the screen, and a cross at it.
std::vector<eng::Ref<eng::Image>> viewfinder(eng::GameObject& host, const ui::LayoutPage& L) {
    // The list holds ten images, eight bars and the two strokes of the cross, so whoever recolours
    // the list recolours the whole finder.
    std::vector<eng::Ref<eng::Image>> out;
    const float hw = L["Viewfinder"].size.x / 2, hh = L["Viewfinder"].size.y / 2;
    const float len = L["Bracket"].size.x, th = L["Bracket"].size.y;
    const Color c = L["Bracket"].fillOr(Color::white());
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            // Each bar is pulled back towards the middle by half its length, so its outer end
            // meets the corner. In a finder 800 wide with brackets 60 long, the right bar is
            // centred at 400 - 30 = 370 and spans 340 to 400.
            const float x = static_cast<float>(sx) * hw;
            const float y = static_cast<float>(sy) * hh;
            out.emplace_back(bar(host, "Across", {0.5f, 0.5f}, {x - static_cast<float>(sx) * len / 2, y}, {len, th}, c));
            out.emplace_back(bar(host, "Down", {0.5f, 0.5f}, {x, y - static_cast<float>(sy) * len / 2}, {th, len}, c));
        }
    }
    for (const char* name : {"CrossH", "CrossV"}) {
        // The result is used without a check, so the layout tile has to come with an image.
        eng::Image& img = *L.tile(host, name).getComponent<eng::Image>();
        img.setRaycastTarget(false);
        out.emplace_back(img);
    }
    return out;
}

} // namespace

void buildTakePhotoScene(eng::Scene& scene) {
    using game::Story_Minigame_TakePhoto;
    auto& root = scene.createRoot(kTakePhotoScene);
    // The picture and the rig are children of this root, so moving it once takes both away from
    // the street and keeps them aligned.
    root.transform().setPosition(kPlace);
    auto& picture = root.createChild("Picture");

    // The camera has an object of its own, ten units in front of the picture, and the game gets
    // that object as its transform. Moving it pans the view while the picture stays still.
    auto& rig = root.createChild("Rig");
    rig.setTag(eng::Camera::kMainCameraTag);
    rig.transform().setLocalPosition({0, 0, -10});
    auto& cam = rig.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.0f);
    cam.setBackgroundColor(Color::hex(0x1B2A41));

    auto& game = root.addComponent<Story_Minigame_TakePhoto>();
    game._camera = cam;
    game._transform = rig;
    game._maxDistance = 10.0f;
    game._maxZoom = 5.0f;
    game.minDistanceToTakeShot = 0.8f;
    game.speed = 1.0f;
    game._tutorialTime = 4.0f;
    game.NormalFrameColor = Color::white();
    game.TargetFrameColor = Color::hex(0x5BE37A);
    // The event name and both conversations are matched by text with data elsewhere, so a rename
    // has to be made on both sides.
    game.EndEvent = "Photos_Taken";
    game.StartCon = game::Conversation::ConversationData::Load("conversations/Photo_Start");
    game.EndCon = game::Conversation::ConversationData::Load("conversations/Photo_End");

    // Above the street's controls: the street's HUD stays under the game.
    const ui::Layout layout = ui::Layout::load("story/Layout");
    const ui::LayoutPage L(layout, "photo");
    auto& canvas = makeCanvas(root, "PhotoUI", 12);
    auto& finder = makeFill(canvas, "Viewfinder");
    game.Frames = viewfinder(finder, L);

    // Where the photos come to rest: a row of frames, a little askew.
    auto& slots = makeFill(canvas, "Slots");
    // One tilt for each slot: the loop below must not run past the end of this table.
    const float tilt[] = {-6.0f, 4.0f, -3.0f};
    for (int i = 0; i < 3; ++i) {
        auto& s = L.tile(slots, "Slot" + std::to_string(i), "Slot", i);
        s.transform().setLocalEulerAngles({0, 0, tilt[i]});
        s.getComponent<eng::Image>()->setRaycastTarget(false);
        game.Slots.emplace_back(s);
    }
    // The episode on show names its targets and picture.
    const std::shared_ptr<const game::StoryData::Episode> episode = game::StoryData::EpisodeOnShow();
    // The episode's table is used only if there is an episode and its name is not empty; otherwise
    // the default table is loaded.
    const std::string table = episode && !episode->Photo.empty() ? episode->Photo : std::string(kDefaultPhotos);
    (void)game.LoadPhotos(table);
    // The picture is made after the photos are loaded, because its name is read from the game
    // here. If that name is still empty, the default street picture is shown.
    picture.addComponent<eng::SpriteRenderer>(game.Picture.empty() ? std::string(kDefaultPicture) : game.Picture, kPictureSize)
        .setSortingOrder(0);

    // The pool of flying photos.
    auto& photos = makeFill(canvas, "Photos");
    for (int i = 0; i < 3; ++i) {
        // Unlike the slots, all three photos use box 0: they start stacked in one place and differ
        // only in where they go.
        auto& p = L.rect(photos, "Photo" + std::to_string(i), "Photo", 0);
        auto& img = p.addComponent<eng::Image>();
        img.setRaycastTarget(false);
        auto& ph = p.addComponent<game::Story_Minigame_TakePhoto_Photo>();
        ph._image = img;
        game._photos.emplace_back(ph);
        // The pool starts inactive, so no photo shows before the game takes one out.
        p.setActive(false);
    }

    auto& shotHost = L.rect(canvas, "Shot");
    shotHost.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setColor(L["Shot"].fillOr(palette::paper));
    auto& shot = shotHost.addComponent<eng::Button>();
    auto& face = L.rect(shotHost, "Face", "ShotFace", 0);
    face.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setColor(L["ShotFace"].fillOr(palette::pomegranate));
    // The inner face lets presses through to the outer circle, which carries the button and is
    // also its target graphic.
    face.getComponent<eng::Image>()->setRaycastTarget(false);
    shot.setTargetGraphic(shotHost.getComponent<eng::Image>());
    auto& shotAnim = shotHost.addComponent<eng::Animator>();
    (void)shotAnim.setController("anim/story/PhotoShot");
    game._shotButton = shot;
    game._shotButtonAnimator = shotAnim;
    (void)shot.onClick.subscribe(root, eng::bind(game, &Story_Minigame_TakePhoto::OnShotClick));

    // The zoom is a slider of its own: a drag is for moving only.
    auto& zoomTrack = L.tile(canvas, "Zoom");
    auto& zoomGroove = L.tile(zoomTrack, "Groove", "ZoomGroove", 0);
    // Groove, fill, knob and glass all pass presses on, which leaves the track, where the slider
    // sits, to receive the drag.
    zoomGroove.getComponent<eng::Image>()->setRaycastTarget(false);
    auto& zoomFill = L.tile(zoomGroove, "Fill", "ZoomFill", 0);
    zoomFill.getComponent<eng::Image>()->setRaycastTarget(false);
    auto& zoomKnob = L.tile(zoomTrack, "Knob");
    zoomKnob.getComponent<eng::Image>()->setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    L.label(zoomKnob, "Glass").setRaycastTarget(false);
    auto& zoom = zoomTrack.addComponent<eng::Slider>();
    // The fill is a child of the groove but the knob is a child of the track, so each is measured
    // against its own parent's box.
    zoom.setFill(&eng::RectTransform::of(zoomFill));
    zoom.setHandle(&eng::RectTransform::of(zoomKnob));
    zoom.setValue(1.0f, false);
    game.ZoomSlider = zoom;

    auto& skip = L.button(canvas, "Skip");
    (void)skip.onClick.subscribe(root, eng::bind(game, &Story_Minigame_TakePhoto::OnSkipClick));
    // The game keeps the object and not just the button, so it can switch the whole of it on and
    // off.
    game._skipButtonObj = skip.gameObject();

    auto& hint = makeFill(canvas, "Hint");
    // No graphic of its own: the animation switches the whole hand, words and all.
    auto& hand = L.rect(hint, "Hand");
    auto& pill = L.cover(hand, "Pill", "Pill");
    pill.getComponent<eng::Image>()->setRaycastTarget(false);
    L.label(pill, "Words", "HandWords", 0).setText("<  " + fa("بکش") + "  >").setRaycastTarget(false);
    auto& hintAnim = hint.addComponent<eng::Animator>();
    (void)hintAnim.setController("anim/story/PhotoHint");
    game._tutorialAnimator = hintAnim;

    // The flash covers everything of the game.
    auto& flashObj = L.cover(canvas, "Flash", "Flash");
    // Although it covers the screen, the flash takes no presses, so the buttons beneath it still
    // work while it shows.
    flashObj.getComponent<eng::Image>()->setRaycastTarget(false);
    auto& flashAnim = flashObj.addComponent<eng::Animator>();
    (void)flashAnim.setController("anim/story/PhotoFlash");
    game._flash = flashObj.addComponent<game::Story_Minigame_TakePhoto_Flash>();
    flashObj.setActive(false);

    auto& sfx = root.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/story/shutter.wav", 0.18));
    sfx.setPlayOnAwake(false);
    sfx.setOutputMixerGroup("Sfx");
    game._takePhotoSfx = sfx;
    // This second source has no clip of its own, unlike the shutter's, so a clip has to be given
    // to it before it can sound.
    game._source = root.addComponent<eng::AudioSource>(nullptr);
    game._source->setPlayOnAwake(false);

    // What goes away at the end is the shooting gear. The slots and photos are left out of the
    // list, so the finished row stays in view.
    game.ObjEndDeactivates = {finder, shotHost, hint, zoomTrack};
}

} // namespace content::story
