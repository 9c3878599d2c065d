/*
 * Runs a photo-taking game from reading its target table to removing its own scene. Control passes
 * from Init() through an optional conversation to beginPlay(); update(), onFinger() and Pinch()
 * then move the view, and OnShotClick() starts a flash whose callback, onFlash(), advances
 * currentPhoto. The last photo, a skip or an empty target list leads to End(), finish() and
 * EndAdditive(). canPlay gates the player's input, while m_ended and m_additiveEnded make the
 * closing steps run once. Slots must be filled before LoadPhotos(), which checks slot numbers
 * against it.
 */
#include "game/story/photo/Story_Minigame_TakePhoto.h"

#include "game/story/additive/AdditiveSystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/services/TouchGesture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_AmbientSfx.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Flash.h"
#include "game/story/photo/Story_Minigame_TakePhoto_Photo.h"
#include "game/ui/MessageBox.h"

namespace game {

// ---- Targets from content.

namespace {
// Stream output keeps messages short: 2.5 prints as 2.5, where std::to_string would give 2.500000.
std::string num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
} // namespace

// Parsing carries on after a bad field, so one load can report several problems. The slot count
// comes in as a parameter because the function is static and has no scene to ask.
Story_Minigame_TakePhoto::PhotoTable Story_Minigame_TakePhoto::ParsePhotos(const eng::JsonReader& r, std::size_t slotCount) {
    PhotoTable t;
    const eng::JsonReader area = r.child("Area");
    t.minX = area.f32("minX");
    t.maxX = area.f32("maxX");
    t.minY = area.f32("minY");
    t.maxY = area.f32("maxY");
    // The negated comparison also rejects NaN, which a test for minX >= maxX would let through.
    // Equal limits count as empty too.
    if (area.exists() && !(t.minX < t.maxX && t.minY < t.maxY)) area.fail("the area is empty: minX must lie below maxX and minY below maxY");
    const std::vector<eng::JsonReader> photos = r.array("Photos");
    if (r.has("Photos") && photos.empty()) r.failField("Photos", "the list is empty: the game needs at least one target");
    for (const eng::JsonReader& p : photos) {
        PhotoTable::Entry e;
        e.Zoom = p.f32("Zoom", 2.0f);
        if (!(e.Zoom > 0.0f)) p.failField("Zoom", "must be above 0, got " + num(e.Zoom));
        const eng::JsonReader pos = p.child("Pos");
        if (pos.exists() && (!pos.isArray() || pos.size() != 2)) {
            pos.fail("must be [x, y]");
        } else if (pos.exists()) {
            e.Pos = {pos.at(0).asF32(), pos.at(1).asF32()};
            // This tests the centre of the view, and the borders count as inside: x equal to maxX
            // passes.
            if (e.Pos.x < t.minX || e.Pos.x > t.maxX || e.Pos.y < t.minY || e.Pos.y > t.maxY) {
                pos.fail("[" + num(e.Pos.x) + ", " + num(e.Pos.y) + "] lies outside the area (x " + num(t.minX) + " .. " + num(t.maxX) + ", y " +
                         num(t.minY) + " .. " + num(t.maxY) + ")");
            }
        }
        e.Sprite = p.str("Sprite");
        e.Slot = p.i32("Slot");
        // The sign is tested first because a negative slot would turn into a huge number in the
        // cast. With three slots, 0 to 2 are valid.
        if (e.Slot < 0 || static_cast<std::size_t>(e.Slot) >= slotCount)
            p.failField("Slot", "slot " + std::to_string(e.Slot) + " does not exist (the scene has " + std::to_string(slotCount) + ")");
        t.Photos.push_back(std::move(e));
    }
    t.Picture = r.optStr("Picture");
    t.EndEvent = r.optStr("EndEvent");
    t.StartConversation = r.optStr("StartConversation");
    t.EndConversation = r.optStr("EndConversation");
    return t;
}

// Empty event and conversation names keep what the scene already has, whereas Picture and the
// target list are replaced outright.
void Story_Minigame_TakePhoto::ApplyPhotos(const PhotoTable& table, float rigZ) {
    minX = table.minX;
    maxX = table.maxX;
    minY = table.minY;
    maxY = table.maxY;
    if (!table.EndEvent.empty()) EndEvent = table.EndEvent;
    if (!table.StartConversation.empty()) StartCon = Conversation::ConversationData::Load(table.StartConversation);
    if (!table.EndConversation.empty()) EndCon = Conversation::ConversationData::Load(table.EndConversation);
    Picture = table.Picture;
    Photos.clear();
    for (const PhotoTable::Entry& e : table.Photos) {
        Photo p;
        p.Zoom = e.Zoom;
        // Targets take the rig's own z, so the 3D distance in DistanceToTarget() measures only x
        // and y; dragging and LimitPos() leave z alone.
        p.Pos = {e.Pos.x, e.Pos.y, rigZ};
        p.Sprite = e.Sprite;
        // The range is checked again because a caller can pass a table that did not come from
        // ParsePhotos(). Without a slot Target stays empty, and onFlash() falls back to position
        // zero with no rotation.
        if (e.Slot >= 0 && static_cast<std::size_t>(e.Slot) < Slots.size()) p.Target = Slots[static_cast<std::size_t>(e.Slot)];
        Photos.push_back(std::move(p));
    }
}

bool Story_Minigame_TakePhoto::LoadPhotos(const std::string& resourcePath, std::vector<std::string>* errors) {
    const std::size_t slots = Slots.size();
    auto table = eng::Resources::load<PhotoTable>(resourcePath, [slots](const eng::JsonReader& r) { return ParsePhotos(r, slots); });
    // Messages are appended, so a caller can gather the errors of several loads in one list.
    if (errors != nullptr) errors->insert(errors->end(), table.errors.begin(), table.errors.end());
    if (!table.ok()) {
        // Clearing the targets makes beginPlay() end the game at once instead of playing with old
        // ones; the area, event and conversations stay as they were.
        Photos.clear();
        return false;
    }
    ApplyPhotos(*table.value, _transform ? _transform->transform().localPosition().z : 0.0f);
    return true;
}

// Records the rig's present position as a new target at the end of the list, without a sprite or a
// slot.
void Story_Minigame_TakePhoto::addPhoto() {
    Photo p;
    p.Zoom = 2.0f;
    if (_transform) p.Pos = _transform->transform().localPosition();
    Photos.push_back(std::move(p));
}

// ---- Start and play.

void Story_Minigame_TakePhoto::Init() {
    // Shown over the street: its camera steps aside and the loading page lifts.
    if (eng::Camera* street = eng::Camera::main(); street != nullptr && street != _camera.get()) {
        // Kept so that EndAdditive() or onDestroy() can switch this same camera on again.
        m_streetCamera = street;
        street->setEnabled(false);
    }
    if (Story_GamePlay* g = Story_GamePlay::Instance.get(); g != nullptr && g->BlackLoading) g->BlackLoading->Hide({});

    _skipButtonObj->setActive(false);
    canPlay = false;
    for (const auto& o : ObjEndDeactivates) {
        if (o) o->setActive(false);
    }
    // Subscribed before play begins; until beginPlay() sets canPlay, onFinger() ignores what
    // arrives.
    m_finger = eng::TouchGesture::get().OnFingerUpdate.subscribe(eng::bind(this, &Story_Minigame_TakePhoto::onFinger));
    Conversation::ConversationSystem* talk = Conversation::ConversationSystem::Instance.get();
    // The callback ignores its flag, so play begins whichever value the conversation reports.
    if (talk != nullptr && StartCon) talk->PlayConversation(StartCon, eng::bindFn(this, [this](bool) { beginPlay(); }));
    else beginPlay();
}

void Story_Minigame_TakePhoto::beginPlay() {
    if (m_ended) return;
    if (Photos.empty()) {
        eng::Log::error("Story_Minigame_TakePhoto on " + gameObject().name() + ": there are no targets to take; the game ends at once");
        End();
        return;
    }
    canPlay = true;
    // 1 selects the target's own zoom; the next update() passes the resulting size to the camera.
    setZoomValue(1.0f);
    frameFor(0.0f);
    for (const auto& o : ObjEndDeactivates) {
        if (o) o->setActive(true);
    }
    showHint(true);
    _skipButtonObj->setActive(true);
}

void Story_Minigame_TakePhoto::onFinger(const eng::FingerUpdate& f) {
    if (!f.Held || !canPlay || !_transform || !_camera) return;
    if (ZoomSlider) {
        // A finger on the zoom slider sets the zoom; it does not drag the picture.
        auto* events = eng::Engine::current().findSystem<eng::UIEventSystem>();
        if (events != nullptr && events->pressTarget() == &ZoomSlider->gameObject()) return;
    }
    // The view goes against the finger, so the picture under it stays under the finger.
    eng::Vec3 p = _transform->transform().localPosition();
    const float perPixel = WorldPerPixel();
    p = p - eng::Vec3{f.ScreenDelta.x, f.ScreenDelta.y, 0.0f} * perPixel;
    _transform->transform().setLocalPosition(LimitPos(p, _camera->orthographicSize()));
}

float Story_Minigame_TakePhoto::WorldPerPixel() const {
    if (!_camera) return 0.0f;
    const float h = static_cast<float>(std::max(1, eng::Screen::height()));
    // The orthographic size is half the view's height. At size 2 on a screen 1000 pixels high, one
    // pixel covers 4 / 1000 = 0.004 units.
    return 2.0f * _camera->orthographicSize() / h;
}

// The slider's value wins when there is one, so the player's changes to it count without being
// copied to m_zoomValue.
float Story_Minigame_TakePhoto::zoomValue() const { return ZoomSlider ? ZoomSlider->value() : m_zoomValue; }

void Story_Minigame_TakePhoto::setZoomValue(float v) {
    m_zoomValue = std::clamp(v, 0.0f, 1.0f);
    if (ZoomSlider) ZoomSlider->setValue(m_zoomValue, false);
}

float Story_Minigame_TakePhoto::ZoomFor(const Photo& target) const {
    // Runs from the widest view at 0 to the target's zoom at 1: with _maxZoom 6 and a target zoom
    // of 2, a value of 0.5 gives 4. A target zoom above _maxZoom makes both ends equal, and the
    // zoom is then fixed.
    return eng::lerpf(std::max(_maxZoom, target.Zoom), target.Zoom, std::clamp(zoomValue(), 0.0f, 1.0f));
}

void Story_Minigame_TakePhoto::Pinch(float scale, eng::Vec2 centre, eng::Vec2 pan) {
    if (!canPlay || !_transform || !_camera || currentPhoto < 0 || currentPhoto >= static_cast<int>(Photos.size())) return;
    // An unusable scale becomes "no zoom", so the pan of the same gesture still applies.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    const Photo& target = Photos[static_cast<std::size_t>(currentPhoto)];
    const float closest = target.Zoom;
    const float widest = std::max(_maxZoom, target.Zoom);
    // The picture follows the fingers' centre as it follows one finger.
    eng::Vec3 p = _transform->transform().localPosition();
    // pan.y counts downwards on the screen while world y grows upwards, hence the flipped sign;
    // onFinger() subtracts its delta unflipped.
    p = p - eng::Vec3{pan.x, -pan.y, 0.0f} * WorldPerPixel();
    // Fingers spreading apart come closer: a smaller view.
    const float before = _camera->orthographicSize();
    // From size 4, a scale of 2 gives 2, while a scale of 0.5 gives 8, which is cut to the widest
    // view, for instance 6.
    const float after = std::clamp(before / scale, closest, widest);
    // What lies under the point between the fingers stays under it: the
    // view moves by how far that point drifts as the view's size changes.
    _transform->transform().setLocalPosition(p);
    // The rig must already stand at the panned position. Between the two conversions only the view
    // size changes, so their difference is the drift caused by the zoom alone.
    const eng::Vec3 under = _camera->screenToWorldPoint(centre);
    _camera->setOrthographicSize(after);
    const eng::Vec3 drifted = _camera->screenToWorldPoint(centre);
    p = p + eng::Vec3{under.x - drifted.x, under.y - drifted.y, 0.0f};
    // The inverse of ZoomFor(): with a widest view of 6, a closest of 2 and a size of 3, the value
    // is 3 / 4 = 0.75. If the two did not agree, update() would replace the size set here. Equal
    // ends would divide by zero, so they give 1.
    setZoomValue(widest > closest ? (widest - after) / (widest - closest) : 1.0f);
    _transform->transform().setLocalPosition(LimitPos(p, after));
}

// Also stores the view's height and width in the members. For size 2 and aspect 1.5 the view is 6
// wide, so an area from -10 to 10 keeps x between -7 and 7. If the view is larger than the area,
// the later test wins and the view lines up with maxX or maxY, overhanging the opposite side.
eng::Vec3 Story_Minigame_TakePhoto::LimitPos(eng::Vec3 p, float size) {
    height = 2.0f * size;
    width = height * (_camera ? _camera->aspect() : 1.0f);
    if (p.x - width / 2 < minX) p.x = minX + width / 2;
    if (p.x + width / 2 > maxX) p.x = maxX - width / 2;
    if (p.y - height / 2 < minY) p.y = minY + height / 2;
    if (p.y + height / 2 > maxY) p.y = maxY - height / 2;
    return p;
}

float Story_Minigame_TakePhoto::DistanceToTarget() const {
    if (!_transform || currentPhoto < 0 || currentPhoto >= static_cast<int>(Photos.size())) return 0.0f;
    return eng::Vec3::distance(_transform->transform().localPosition(), Photos[static_cast<std::size_t>(currentPhoto)].Pos);
}

// 0 gives the target colour and 1 the normal one; update() passes the distance as a share of
// _maxDistance.
void Story_Minigame_TakePhoto::frameFor(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    for (const auto& img : Frames) {
        if (img) img->setColor(eng::Color::lerp(TargetFrameColor, NormalFrameColor, f));
    }
}

void Story_Minigame_TakePhoto::setShotEnabled(bool on) {
    _shotButton->setInteractable(on);
    if (_shotButtonAnimator) _shotButtonAnimator->SetBool("Dance", on);
}

void Story_Minigame_TakePhoto::showHint(bool on) {
    if (_tutorialAnimator) _tutorialAnimator->SetBool("Show", on);
}

void Story_Minigame_TakePhoto::update() {
    if (currentPhoto < 0 || currentPhoto >= static_cast<int>(Photos.size())) return;
    const Photo& target = Photos[static_cast<std::size_t>(currentPhoto)];
    // Measured before the pinch and zoom below, so the frame colour and the shot button take in a
    // move made there on the next update.
    const float d = DistanceToTarget();
    // With _maxDistance 10, a distance of 2.5 gives 0.25. A _maxDistance of zero or less skips the
    // division and keeps the target colour.
    const float f = _maxDistance > 0.0f ? std::clamp(d / _maxDistance, 0.0f, 1.0f) : 0.0f;
    if (eng::Input::pinching()) Pinch(eng::Input::pinchScale(), eng::Input::pinchCentre(), eng::Input::pinchPan());
    if (_camera && _transform) {
        const float size = ZoomFor(target);
        // This is where a moved slider reaches the camera; at an unchanged size the rig is left
        // alone.
        if (size != _camera->orthographicSize()) {
            _camera->setOrthographicSize(size);
            // A wider view must still stay inside the picture.
            _transform->transform().setLocalPosition(LimitPos(_transform->transform().localPosition(), size));
        }
    }
    frameFor(f);
    const bool near = d < minDistanceToTakeShot;
    setShotEnabled(near);

    if (!canPlay) return; // no hint over a conversation or the skip question
    const bool down = eng::Input::pointerDown();
    // A cancelled touch counts as a release, otherwise isHold would stay set and the hint would
    // not come back.
    const bool up = eng::Input::pointerUp() || eng::Input::pointerCancelled();
    if (down) {
        isHold = true;
        showHint(false);
        _tutorialCurrentTime = 0.0f;
    }
    if (up) {
        isHold = false;
        _tutorialCurrentTime = 0.0f;
    }
    if (isHold && !up) return;
    // The timer runs only while nothing is held. Once it reaches _tutorialTime it stays there, so
    // each later update shows the hint away from the target and hides it near the target, until
    // the next press.
    if (_tutorialCurrentTime >= _tutorialTime) showHint(!near);
    else _tutorialCurrentTime += eng::Time::deltaTime();
}

// ---- Shots.

void Story_Minigame_TakePhoto::OnShotClick() {
    // A click during a pending flash is dropped, so one flash cannot count for two photos. The
    // index moves on in onFlash(), not here.
    if (!canPlay || m_ended || !_flash || _flash->Pending()) return;
    if (currentPhoto < 0 || currentPhoto >= static_cast<int>(Photos.size())) return;
    if (_takePhotoSfx) _takePhotoSfx->Play();
    _flash->Active(eng::bind(this, &Story_Minigame_TakePhoto::onFlash));
}

void Story_Minigame_TakePhoto::onFlash() {
    if (m_ended || currentPhoto >= static_cast<int>(Photos.size())) return;
    const Photo& shot = Photos[static_cast<std::size_t>(currentPhoto)];
    for (const auto& ph : _photos) {
        // The first idle entry shows the picture. If none is idle, the shot still counts and the
        // game moves on without showing it.
        if (!ph || ph->IsActive()) continue;
        eng::Vec2 to{};
        float rotation = 0.0f;
        if (shot.Target) {
            to = eng::RectTransform::of(*shot.Target).positionOnCanvas();
            rotation = shot.Target->transform().localEulerAngles().z;
        }
        ph->Active(shot.Sprite, to, rotation);
        break;
    }
    // Moved on only after the shot's sprite and slot have been used, since both are looked up by
    // this index.
    ++currentPhoto;
    if (currentPhoto >= static_cast<int>(Photos.size())) {
        End();
        return;
    }
    const Photo& next = Photos[static_cast<std::size_t>(currentPhoto)];
    // Each target opens at its own zoom, where its framing is sure to be reachable.
    setZoomValue(1.0f);
    const float size = ZoomFor(next);
    // Set here rather than left to update(), so that LimitPos() below works with the size the
    // camera really has.
    _camera->setOrthographicSize(size);
    _transform->transform().setLocalPosition(LimitPos(_transform->transform().localPosition(), size));
}

void Story_Minigame_TakePhoto::OnSkipClick() {
    if (!canPlay || m_ended) return;
    // Stops dragging, new shots and the hint while the question is open; answering no gives
    // control back.
    canPlay = false;
    MessageBox* box = MessageBox::Instance.get();
    if (box == nullptr) {
        End(); // nobody to ask: the player asked to skip
        return;
    }
    box->AskMeessage(kAskSkip, "", eng::bindFn(this, [this](bool yes) {
        if (yes) End();
        else canPlay = true;
    }));
}

// Each successful call plays the next clip in the list. A call made while one is playing is
// dropped without using up a clip, and calls after the last clip do nothing.
void Story_Minigame_TakePhoto::playClip() {
    if (!_source || _source->isPlaying() || clipIndex >= static_cast<int>(audioClips.size())) return;
    _source->setClip(audioClips[static_cast<std::size_t>(clipIndex)]);
    _source->Play();
    ++clipIndex;
}

// ---- The end.

void Story_Minigame_TakePhoto::End() {
    // Several paths lead here, and a second call would play the closing conversation and announce
    // the end event again.
    if (m_ended) return;
    m_ended = true;
    canPlay = false;
    showHint(false);
    setShotEnabled(false);
    _skipButtonObj->setActive(false);
    for (const auto& o : ObjEndDeactivates) {
        if (o) o->setActive(false);
    }
    Conversation::ConversationSystem* talk = Conversation::ConversationSystem::Instance.get();
    if (talk != nullptr && EndCon) talk->PlayConversation(EndCon, eng::bindFn(this, [this](bool) { finish(); }));
    else finish();
}

// The end event is added before the checkpoint is reached. Each manager may be absent;
// EndAdditive() runs regardless, so the scene is still taken down.
void Story_Minigame_TakePhoto::finish() {
    if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get(); m != nullptr && !EndEvent.empty()) m->AddEvent(EndEvent, false);
    if (StoryData* story = StoryData::Instance.get()) story->ReachCheckPoint(false);
    EndAdditive();
}

void Story_Minigame_TakePhoto::EndAdditive() {
    if (m_additiveEnded) return;
    m_additiveEnded = true;
    m_finger.reset();
    // The gameplay reference and the scene name are taken now and copied into the callback, which
    // may run later and uses the reference after this object's scene has been unloaded.
    eng::Ref<Story_GamePlay> g = Story_GamePlay::Instance;
    const eng::Scene* scene = gameObject().scene();
    const std::string name = scene != nullptr ? scene->name() : std::string();
    auto gone = eng::bindFn(this, [this, g, name] {
        if (eng::Camera* street = m_streetCamera.get()) street->setEnabled(true);
        // Cleared so that onDestroy(), which follows from the unloading, does not switch the
        // camera on a second time.
        m_streetCamera = nullptr;
        // The street's own ambience comes back with the street.
        if (Story_AmbientSfx* a = Story_AmbientSfx::Instance.get()) a->PlayOther(Story_AmbientSfx::OtherType::Street);
        // The additive scenes' system showed this game: it must know it is over,
        // or the next additive scene (a memory on the bench) would be refused.
        StoryAdditive::AdditiveSystem* additives = StoryAdditive::AdditiveSystem::Instance.get();
        if (additives != nullptr && additives->IsShowing) additives->KillAllAdditives();
        // The scene is looked up by name again at this point, since the step above may already
        // have removed it. If it is not found, the object destroys itself, unless that is already
        // under way.
        if (!name.empty() && eng::Engine::current().findScene(name) != nullptr) eng::Engine::current().unloadScene(name);
        else if (!isBeingDestroyed()) eng::Destroy(gameObject());
        if (Story_GamePlay* gp = g.get()) gp->AdditiveSceneEnded(false);
    });
    // With a loading page the teardown is handed to Show() as its callback; without one it runs at
    // once.
    if (Story_GamePlay* gp = g.get(); gp != nullptr && gp->BlackLoading) gp->BlackLoading->Show(gp->AdditiveEndText(), gone);
    else gone();
}

void Story_Minigame_TakePhoto::onDestroy() {
    m_finger.reset();
    // Torn down some other way (a scene load): the street's camera must not stay off.
    if (eng::Camera* street = m_streetCamera.get()) street->setEnabled(true);
}

} // namespace game
