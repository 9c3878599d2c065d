#pragma once
// The photo mini-game, an additive scene over the street: the player drags a
// large picture under a camera view, the picture following the finger one to
// one, to frame a series of targets, one after the other, and takes a photo
// of each. Each target opens at its authored zoom; only the zoom slider
// widens or narrows the view (from that zoom out to the widest). The nearer
// the view to the target, the more the viewfinder takes the target colour;
// the shot button works only close enough. After the last photo, or a skip,
// the closing conversation plays, the end event is announced, the next
// checkpoint is reached and the additive scene ends.
//
// The targets are a data asset (LoadPhotos): the area the view may show and,
// in shooting order, each target's view position, zoom, picture and slot.
// Whatever goes wrong at run time (no targets, a conversation refused, a
// flash that never fires), the game still ends with its event: the street is
// never left behind a stuck additive scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class AudioSource;
class Button;
class Camera;
class Image;
class Slider;
class JsonReader;
struct FingerUpdate;
} // namespace eng

namespace game {

namespace Conversation {
struct ConversationData;
}

class Story_Minigame_TakePhoto_Flash;
class Story_Minigame_TakePhoto_Photo;

class Story_Minigame_TakePhoto final : public eng::Component {
public:
    struct Photo {
        float Zoom = 2.0f;     // orthographic size exactly on target
        eng::Vec3 Pos{};       // the rig's local position that frames the target
        std::string Sprite;    // the picture of the taken photo
        eng::Ref<eng::GameObject> Target; // where on screen the photo comes to rest
    };
    // What the data asset gives.
    struct PhotoTable {
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        struct Entry {
            float Zoom = 2.0f;
            eng::Vec2 Pos{};
            std::string Sprite;
            int Slot = 0;
        };
        std::vector<Entry> Photos;
        // Optional: the picture the view moves over, the event announced at
        // the end, the conversations before and after (empty: the scene's own).
        std::string Picture;
        std::string EndEvent;
        std::string StartConversation;
        std::string EndConversation;
    };

    // Persian, stored shaped and in display order: "do you really want to skip this stage?"
    static constexpr const char* kAskSkip = "؟ﯽﻨﻛ ﺩﺭ ﻭﺭ ﻪﻠﺣﺮﻣ ﻦﯾﺍ ىﺍﻮﺨﯿﻣ ﺎﻌﻗﺍﻭ";

    std::shared_ptr<const Conversation::ConversationData> StartCon;
    std::shared_ptr<const Conversation::ConversationData> EndCon;
    std::string EndEvent;
    std::string Picture; // the photo table's own picture; empty: the scene's
    int currentPhoto = 0;
    eng::Ref<eng::GameObject> _skipButtonObj;
    eng::Ref<eng::Animator> _tutorialAnimator; // bool "Show"; optional
    float _tutorialTime = 4.0f;
    float _tutorialCurrentTime = 0.0f;
    bool isHold = false;
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::GameObject> _transform; // the dragged camera rig
    eng::Ref<Story_Minigame_TakePhoto_Flash> _flash;
    float _maxDistance = 10.0f;
    float _maxZoom = 6.0f;
    float minX = -10.0f, maxX = 10.0f, minY = -5.0f, maxY = 5.0f;
    std::vector<eng::Ref<eng::Image>> Frames;
    eng::Color NormalFrameColor = eng::Color::white();
    eng::Color TargetFrameColor = eng::Color(0.3f, 1.0f, 0.4f, 1.0f);
    float minDistanceToTakeShot = 1.0f;
    eng::Ref<eng::Button> _shotButton;
    eng::Ref<eng::Slider> ZoomSlider; // optional: 1 = the target's own zoom, 0 = the widest view
    eng::Ref<eng::Animator> _shotButtonAnimator; // bool "Dance"; optional
    std::vector<eng::Ref<Story_Minigame_TakePhoto_Photo>> _photos;
    eng::Ref<eng::AudioSource> _source;
    eng::Ref<eng::AudioSource> _takePhotoSfx; // optional: a silent shutter
    std::vector<eng::AudioClipPtr> audioClips;
    int clipIndex = 0;
    std::vector<eng::Ref<eng::GameObject>> ObjEndDeactivates;
    bool canPlay = false;
    std::vector<Photo> Photos;
    float speed = 1.0f;
    float height = 0.0f;
    float width = 0.0f;
    // The slots the data asset's photos name by index.
    std::vector<eng::Ref<eng::GameObject>> Slots;

    // Reads the targets and the area from a data asset; every problem is
    // logged naming the file and the field, and false leaves no targets.
    bool LoadPhotos(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
    [[nodiscard]] static PhotoTable ParsePhotos(const eng::JsonReader& r, std::size_t slotCount);
    void ApplyPhotos(const PhotoTable& table, float rigZ);

    void Init();
    void EndAdditive();
    void OnShotClick();
    void OnSkipClick();
    void playClip();
    void End();
    void addPhoto();
    // `p` kept inside the area for a view of half-height `size`.
    [[nodiscard]] eng::Vec3 LimitPos(eng::Vec3 p, float size);
    [[nodiscard]] float DistanceToTarget() const;
    // World units one screen pixel of the view covers: a drag moves the picture by this per pixel.
    [[nodiscard]] float WorldPerPixel() const;
    [[nodiscard]] float ZoomFor(const Photo& target) const;
    // Two fingers: the picture follows their centre, and the view zooms by
    // their spread about the point between them, within the zoom slider's
    // range; the slider follows. `pan` and `centre` in screen pixels, y down.
    void Pinch(float scale, eng::Vec2 centre, eng::Vec2 pan);
    [[nodiscard]] bool Ended() const { return m_ended; }

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_camera", _camera).need("_transform", _transform).need("_flash", _flash).need("_shotButton", _shotButton)
            .need("_skipButtonObj", _skipButtonObj).needEach("Frames", Frames).needEach("_photos", _photos)
            .needEach("ObjEndDeactivates", ObjEndDeactivates, true);
    }
    void start() override { Init(); }
    void update() override;
    void onDestroy() override;

private:
    void beginPlay();
    void onFinger(const eng::FingerUpdate& f);
    [[nodiscard]] float zoomValue() const;
    void setZoomValue(float v);
    void onFlash();
    void frameFor(float f);
    void setShotEnabled(bool on);
    void showHint(bool on);
    void finish();
    eng::Subscription m_finger;
    eng::Ref<eng::Camera> m_streetCamera;
    bool m_ended = false;
    bool m_additiveEnded = false;
    float m_zoomValue = 1.0f; // the slider's value, kept here too for a scene built without one
};

} // namespace game
