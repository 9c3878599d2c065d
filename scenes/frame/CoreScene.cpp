/*
 * Builds the persistent root object and hangs the game-wide services on it: the mixer, authored
 * constants, managers, music, message box and screen fade, with the wallet, shop, conversation and
 * online parts added by their own builders. The helpers create objects and wire references between
 * components; the components then do the work at run time. Order matters in buildCoreScene, where
 * the mixer is made before the manager that refers to it, and the fade page before the Core
 * component that is given it. The message box and the fade both keep their component on a host
 * that stays active and switch a child on and off below it.
 */
#include "scenes/frame/CoreScene.h"

#include <array>
#include <filesystem>

#include "scenes/dialogue/Conversation.h"
#include "scenes/economy/CurrencyShopPrefab.h"
#include "scenes/economy/Wallet.h"
#include "scenes/online/OnlinePrefab.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/NecessaryInfo.h"
#include "game/frame/Story_Database.h"
#include "game/story/companions/StoryCompanionsData.h"
#include "game/story/progress/StoryData.h"
#include "game/text/LanguageHandler.h"
#include "game/text/PersianLang.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MainMusic.h"
#include "game/ui/MessageBox.h"

namespace content {

using eng::Vec2;
using namespace content::ui;

namespace {

// The MessageBox component sits on the host and not on Box, because Box is what gets hidden. Were
// they one object, hiding the box would also switch off the component that has to show it again.
void buildMessageBox(eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "MessageBox");
    auto& box = makeFill(host, "Box");
    auto& dim = makeFill(box, "Backdrop");
    addPanel(dim, eng::Color(0.04f, 0.03f, 0.06f, 0.62f), 0); // catches every touch behind the box
    auto& panel = makeFramedPanel(box, "Panel", {0.5f, 0.5f}, {0, 10}, {620, 300});
    // A saffron ribbon across the top of the frame.
    auto& ribbon = makeRect(panel, "Ribbon", {0.5f, 1.0f}, {0, -4}, {240, 14});
    addPanel(ribbon, palette::saffron, 7).setRaycastTarget(false);

    auto& mb = host.addComponent<game::MessageBox>();
    mb.Box = box;
    mb.UpLineText = makeLabel(panel, "UpLine", "", 34, palette::ink, {0.5f, 0.5f}, {0, 82}, {560, 56});
    // The centre line covers y from -5 to 105, which runs into the upper line (54 to 110) and the
    // lower one (-6 to 50). A message should use either the centre line or the outer pair, or the
    // texts print over each other.
    mb.CenterLineText = makeLabel(panel, "CenterLine", "", 36, palette::ink, {0.5f, 0.5f}, {0, 50}, {560, 110});
    mb.DownLineText = makeLabel(panel, "DownLine", "", 30, palette::ink, {0.5f, 0.5f}, {0, 22}, {560, 56});
    for (auto* t : {mb.UpLineText.get(), mb.CenterLineText.get(), mb.DownLineText.get()}) t->setWrap(true).setRightToLeft(true);

    auto& ok = makeButton(panel, "Ok", fa("باشه"), {0.5f, 0.0f}, {0, 64}, {200, 70});
    // Yes spans x from 25 to 215 and No from -215 to -25, while Ok lies across the middle from
    // -100 to 100 and overlaps both. So Ok and the Yes/No pair are alternatives, and the box is
    // given each button's object to switch it separately.
    auto& yes = makeButton(panel, "Yes", fa("بله"), {0.5f, 0.0f}, {120, 64}, {190, 70});
    auto& no = makeButton(panel, "No", fa("نه"), {0.5f, 0.0f}, {-120, 64}, {190, 70}, palette::pomegranate);
    mb.OkButtonObj = ok.gameObject();
    mb.YesButtonObj = yes.gameObject();
    mb.NoButtonObj = no.gameObject();
    eng::Ref<game::MessageBox> ref(mb);
    (void)ok.onClick.subscribe(host, eng::bind(ref, &game::MessageBox::OnOkClick));
    (void)yes.onClick.subscribe(host, eng::bind(ref, &game::MessageBox::OnYesClick));
    (void)no.onClick.subscribe(host, eng::bind(ref, &game::MessageBox::OnNoClick));
    // Back answers No to a question and closes a notice.
    focusPage(box, &ok, &no).onBack = eng::bindFn(ref, [ref] {
        if (ref->OkButtonObj && ref->OkButtonObj->activeInHierarchy()) ref->OnOkClick();
    });
    // Built hidden: the first frame is drawn before any component has started.
    box.setActive(false);
}

// The animator and its handler live on the overlay, so they run just while the overlay is active,
// and the handler holds a reference back to the page on the host. The overlay's colour starts at
// alpha 0, so switching it on does not flash a dark screen before the animation has moved.
game::BlackPage& buildBlackPage(eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "BlackPage");
    auto& page = host.addComponent<game::BlackPage>();
    auto& overlay = makeFill(host, "Overlay");
    auto& img = addPanel(overlay, eng::Color(0.02f, 0.02f, 0.03f, 0.0f), 0);
    (void)img; // blocks touches while the screen changes
    auto& anim = overlay.addComponent<eng::Animator>();
    anim.setController("anim/game/BlackPage");
    // Unscaled time lets the fade finish even when the game's time scale is 0.
    anim.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    auto& handler = overlay.addComponent<game::BlackPageAnimatorHandler>();
    handler.BlackParent = page;
    page.MyAnimator = anim;
    page.BlackObject = overlay;
    // An active overlay takes touches over the whole screen even while it is fully transparent, so
    // it has to stay off between scene changes.
    overlay.setActive(false);
    return page;
}

// Neither source plays on awake: MainMusic is given both and decides when they sound. The group
// names must match those made in makeBaseMixer.
void buildMusic(eng::GameObject& root) {
    auto& g = root.createChild("MainMusic");
    auto& music = g.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/music_main.wav", 20.0));
    music.setLoop(true);
    music.setOutputMixerGroup("Music");
    music.setPlayOnAwake(false);
    auto& clickObj = g.createChild("Click");
    auto& click = clickObj.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/click.wav", 0.06));
    click.setOutputMixerGroup("Sfx");
    click.setPlayOnAwake(false);
    // Clicks must still sound while the game is paused; the music source does not have this
    // setting.
    click.setIgnoreTimeScale(true);
    auto& mm = g.addComponent<game::MainMusic>();
    mm.MyAudioSource = music;
    mm.ClickAudioSource = click;
    mm.MaxVolume = 0.55f;
    mm.FadeTime = 1.2f;
}

} // namespace

eng::AudioMixer& makeBaseMixer() {
    auto& mixer = eng::Audio::createMixer("BaseAudioMixer");
    for (const char* group : {"Music", "Dialogue", "Car", "Environment", "Sfx"}) {
        // The check makes repeated calls harmless: a group that is already there is neither added
        // nor exposed twice. Each volume is exposed under its group's own name, so a new name in
        // the list is enough to add both.
        if (mixer.groupIndex(group) < 0) {
            mixer.addGroup(group);
            mixer.exposeVolume(group, group);
        }
    }
    return mixer;
}

namespace {

// Javad's and Farid's shares of a shop day by stage, as the companions file the
// story's episodes name says (the first that names one); 0 where it says nothing.
void companionShares(game::NecessaryInfo& info) {
    std::shared_ptr<const game::StoryCompanionsData> companions;
    // Without the tables file companions stays null, and fill then writes 0 into both tables
    // instead of failing.
    if (std::filesystem::exists(eng::Resources::pathOf(game::StoryData::kTables))) {
        for (const game::StoryData::Episode& e : game::StoryData::ReadTables(game::StoryData::kTables, nullptr, nullptr)) {
            if (e.Companions.empty()) continue;
            companions = game::StoryCompanionsData::Load(e.Companions);
            break;
        }
    }
    auto fill = [&](const char* name, std::array<game::NecessaryInfo::MarketBonus, 3>& table) {
        const game::StoryCompanionsData::Companion* c = companions ? companions->find(name) : nullptr;
        // The null test comes first, so Stages is not read for a companion who was not found. A
        // companion with two stages fills slots 0 and 1 from the file, and slot 2 becomes 0.
        for (std::size_t k = 0; k < table.size(); ++k) table[k].AddValueRatio = c != nullptr && k < c->Stages.size() ? c->Stages[k].Share : 0.0f;
    };
    fill("Javad", info.JavadBonus);
    fill("Farid", info.FaridBonus);
}

} // namespace

void buildCoreScene(eng::Scene& scene) {
    auto& root = scene.createRoot("Core");
    auto& mixer = makeBaseMixer();

    auto& info = root.addComponent<game::NecessaryInfo>();
    info.CafeBazaarLink = "https://cafebazaar.ir/app/com.koochestudio.bazarcheh";
    info.MyketLink = "https://myket.ir/app/com.koochestudio.bazarcheh";
    info.CafeBazaarRatePageUrl = "bazaar://details?id=com.koochestudio.bazarcheh";
    info.MyketRatePageUrl = "myket://comment?id=com.koochestudio.bazarcheh";
    companionShares(info);

    auto& manager = root.addComponent<game::MainManager>();
    manager.BaseAudioMixer = mixer;
    manager.AdReward_Delay = 180.0f;

    auto& db = root.addComponent<game::Story_Database>();
    db.Episodes = {game::Story_Database::Episode{"Episode01", game::SceneEnum::Story_City, true}};
    root.addComponent<PersianLang>();
    root.addComponent<LanguageHandler>();

    buildMusic(root);

    auto& boxCanvas = makeCanvas(root, "MessageCanvas", 1000);
    buildMessageBox(boxCanvas);
    economy::buildWallet(root);
    economy::buildCurrencyShop(root);
    buildConversation(root);
    online::buildOnline(root);
    // At 2000 the fade also covers an open message box, whose canvas is at 1000.
    auto& fadeCanvas = makeCanvas(root, "FadeCanvas", 2000);
    auto& page = buildBlackPage(fadeCanvas);

    auto& core = root.addComponent<game::Core>();
    core.MyScene = game::SceneEnum::Core;
    core.BlackPageRefrence = page;
}

} // namespace content
