#pragma once
// Plays a film full screen, over everything. The film ends its own length
// after it was asked for (or when it is skipped), and then the caller's
// callback runs, once. A film that cannot be played, or breaks off, is named
// in the log and ends at once: nothing waits on a broken film.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class VideoImage;

struct VideoClip final {
    std::string Name;
    std::string File;    // under content/
    float Length = 0.0f; // seconds
};

class VideoPlayerSystem final : public eng::Component {
public:
    static inline eng::Ref<VideoPlayerSystem> Instance;

    eng::Ref<VideoImage> MyPlayer;
    eng::Ref<eng::GameObject> MyCameraObj; // the layer the film is shown on
    eng::Ref<eng::AudioSource> MyAudioSource;
    eng::Ref<eng::GameObject> RenderRawImage;
    eng::Ref<eng::GameObject> SkipObject;

    std::function<void()> onEnd;
    bool _skipable = false;
    bool IsActive = false;

    void PlayVideo(const VideoClip& clip, bool skipable, std::function<void()> end);
    void OnClickSkipScreen();
    void OnClickSkipButton() { End(); }
    void End();
    [[nodiscard]] const std::string& CurrentFile() const { return m_file; }

    void awake() override;
    void update() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyPlayer", MyPlayer).need("MyCameraObj", MyCameraObj).need("RenderRawImage", RenderRawImage).need("SkipObject", SkipObject);
    }

private:
    void broken(const std::string& why);
    eng::TimerId m_wait = 0;
    std::string m_file;
    float m_length = 0.0f;
    int m_lastFrame = 0;
};

} // namespace game
