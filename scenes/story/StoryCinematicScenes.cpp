#include "scenes/story/StoryCinematicScenes.h"

#include "scenes/story/StoryFilmStages.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/ConversationData.h"
#include "game/frame/SceneController.h"
#include "game/frame/StoryReplay.h"
#include "game/story/additive/E01_EndCinematic.h"
#include "game/story/additive/E01_StartCinematic.h"
#include "game/story/additive/Story_CustomScene.h"
#include "game/story/additive/VideoImage.h"
#include "game/story/additive/VideoPlayerSystem.h"
#include "game/story/progress/StoryData.h"
#include "game/story/progress/StoryStreetData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content {

using eng::Color;
using namespace content::ui;

namespace {
constexpr const char* kLayout = "story/Layout";
} // namespace

namespace story {

void buildVideoLayer(eng::Scene& scene) {
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "film");
    auto& canvas = makeCanvasRoot(scene, "VideoLayer", 3000);
    auto& sys = canvas.addComponent<game::VideoPlayerSystem>();
    auto& layer = makeFill(canvas, "Layer");
    // A touch anywhere on the film: the skip button of a skippable film.
    auto& screen = layer.addComponent<eng::Button>();
    auto& hit = addPanel(layer, L["Screen"].fillOr(Color::black()), L["Screen"].radius);
    screen.setTargetGraphic(&hit);
    auto& image = makeFill(layer, "Film");
    auto& player = image.addComponent<game::VideoImage>();
    player.setRaycastTarget(false);
    auto& skip = L.button(layer, "Skip");
    auto& audio = layer.addComponent<eng::AudioSource>(nullptr);
    audio.setPlayOnAwake(false);
    audio.setOutputMixerGroup("Music");
    sys.MyPlayer = player;
    sys.MyCameraObj = layer;
    sys.MyAudioSource = audio;
    sys.RenderRawImage = image;
    sys.SkipObject = skip.gameObject();
    (void)screen.onClick.subscribe(canvas, eng::bind(sys, &game::VideoPlayerSystem::OnClickSkipScreen));
    (void)skip.onClick.subscribe(canvas, eng::bind(sys, &game::VideoPlayerSystem::OnClickSkipButton));
    // Confirm on the film offers the skip button (when the film may be skipped), then presses it.
    focusPage(layer, &skip);
}

} // namespace story

namespace {

eng::GameObject& filmRoot(eng::Scene& scene, const std::string& name, game::SceneEnum back) {
    const ui::Layout layout = ui::Layout::load(kLayout);
    auto& root = makeCanvasRoot(scene, name, 0);
    ui::LayoutPage(layout, "film").cover(root, "Background", "Background");
    auto& ctl = root.addComponent<game::SceneController>();
    ctl.MyScene = back;
    story::buildVideoLayer(scene);
    return root;
}

} // namespace

void buildStartCinematicScene(eng::Scene& scene) {
    auto& root = filmRoot(scene, kStartCinematicScene, game::SceneEnum::Menu);
    auto& c = root.addComponent<game::E01_StartCinematic>();
    const std::shared_ptr<const game::StoryData::Episode> episode = game::StoryData::EpisodeOnShow();
    if (episode && !episode->StartFilm.empty()) c.Clip = episode->StartFilm.front();
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "opening");
    auto& prompt = L.rect(root, "EndText");
    L.label(prompt, "Line").setText(fa(episode ? episode->StartLine : std::string())).setWrap(true).setRightToLeft(true);
    auto& go = L.button(prompt, "Continue");
    (void)go.onClick.subscribe(root, eng::bind(c, &game::E01_StartCinematic::End));
    focusPage(prompt, &go);
    c.EndText = prompt;
}

void buildEndCinematicScene(eng::Scene& scene) {
    auto& root = filmRoot(scene, kEndCinematicScene, game::SceneEnum::Menu);
    auto& c = root.addComponent<game::E01_EndCinematic>();
    const std::shared_ptr<const game::StoryData::Episode> episode = game::StoryData::EpisodeEnded();
    if (!episode) return;
    c.Clips = episode->EndFilms;
    if (episode->EndLines.size() == 2) {
        c.Line1 = fa(episode->EndLines[0]);
        c.Line2 = fa(episode->EndLines[1]);
    }
    // After a replay the story goes on from where the player was, not from this episode's end.
    if (game::StoryReplay::On()) c.Line2 = fa("بازپخش تمام شد؛ بازی از همان‌جایی که بودی ادامه دارد");
}

namespace {

// Far from the street and from the photo game's picture: a stage drawn here never shows in their views.
constexpr eng::Vec3 kStagePlace{0.0f, -1000.0f, 0.0f};
constexpr int kStageCanvasOrder = 14; // over the street's HUD, under the scene's own title

} // namespace

void buildCustomScene(eng::Scene& scene, const std::string& streetFile, const std::string& name) {
    // Drawn over the street while it is told: a page of its own colour under its
    // title, or a stage set of its own (a memory of the street) with the title over it.
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "custom");
    auto& root = makeCanvasRoot(scene, name, 15);
    auto& bg = makeFill(root, "Page");
    auto& s = root.addComponent<game::Story_CustomScene>();
    std::shared_ptr<const game::StoryStreetData> episode = game::StoryStreetData::Load(streetFile);
    const game::StoryStreetData::CustomScene* data = episode ? episode->customScene(name) : nullptr;
    if (data == nullptr) {
        addPanel(bg, L["NoScene"].fillOr(palette::night), 0);
        eng::Log::error(name + ": " + streetFile + " has no custom scene of this name; nothing is told");
        return;
    }
    if (data->Stage.empty()) {
        addPanel(bg, Color::hex(static_cast<uint32_t>(std::stoul(data->Colour.substr(1), nullptr, 16)), 0.92f), 0);
        auto& frame = L.panel(root, "Frame");
        L.label(frame, "Title", "FrameTitle", 0).setText(fa(data->Title)).setWrap(true).setRightToLeft(true);
    } else {
        // The stage's own camera shows it while the scene is on; the street's steps aside.
        s.MyCamera = buildLiveStage(scene, data->Stage, kStagePlace, kStageCanvasOrder);
        s.BackdropAlpha = 0.1f;
        // The title at the top, over the sky, clear of the faces and the speech panels; it
        // gives way once the telling has begun.
        if (!data->Title.empty()) {
            auto& band = L.tile(root, "Title", "Band", 0);
            band.getComponent<eng::Image>()->setRaycastTarget(false);
            eng::Text& words = L.label(band, "Words", "BandWords", 0);
            words.setText(fa(data->Title));
            words.setRightToLeft(true);
            words.setRaycastTarget(false);
            s.Title = band.addComponent<eng::CanvasGroup>();
        }
    }
    s.AmbientType = static_cast<game::Story_AmbientSfx::OtherType>(data->Ambience);
    for (const game::StoryStreetData::CustomJob& d : data->Jobs) {
        game::Story_CustomScene::Job job;
        job.StartEvent = d.StartEvent;
        job.EndEvent = d.EndEvent;
        job.ReachCheckPoint = d.ReachCheckPoint;
        for (const std::string& c : d.Conversations) job.Datas.push_back(game::Conversation::ConversationData::Load(c));
        s.Jobs.push_back(std::move(job));
    }
}

void registerCustomScenes(eng::Engine& engine) {
    std::vector<std::string> errors;
    for (const game::StoryData::Episode& ep : game::StoryData::ReadTables(game::StoryData::kTables, nullptr, &errors)) {
        if (ep.Street.empty()) continue;
        std::shared_ptr<const game::StoryStreetData> street = game::StoryStreetData::Load(ep.Street);
        if (!street) continue;
        for (const game::StoryStreetData::CustomScene& cs : street->CustomScenes) {
            if (cs.Scene.empty() || engine.hasScene(cs.Scene)) continue;
            engine.registerScene(cs.Scene, [file = ep.Street, name = cs.Scene](eng::Scene& s) { buildCustomScene(s, file, name); });
            // Its stage set on its own too, under its resource path: to look at, and for the validator to build.
            if (!cs.Stage.empty() && !engine.hasScene(cs.Stage))
                engine.registerScene(cs.Stage, [stage = cs.Stage](eng::Scene& s) { (void)buildLiveStage(s, stage, {}, kStageCanvasOrder); });
        }
    }
}

} // namespace content
