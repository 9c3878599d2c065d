#pragma once
// A headless engine for tests and bots: an in-memory preferences store, a live
// empty scene to build in, fixed-step frames and scripted input.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Actions.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"

namespace eng::testing {

class HeadlessWorld final {
public:
    explicit HeadlessWorld(float fixedDt = 1.0f / 60.0f, uint64_t seed = 12345, int width = 1280, int height = 720)
        : m_dt(fixedDt), m_prefs(std::make_shared<MemoryPrefsStore>()), m_renderer(width, height) {
        PlayerPrefs::setStore(m_prefs);
        Random::seed(seed);
        Screen::setSize(width, height);
        Application::reset();
        Input::reset();
        Actions::reset();
        m_engine = std::make_unique<Engine>();
        m_engine->registerScene("Test", [](Scene&) {});
        m_scene = m_engine->loadSceneNow("Test");
    }
    ~HeadlessWorld() {
        m_engine.reset();
        PlayerPrefs::setStore(nullptr);
    }
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    [[nodiscard]] Engine& engine() { return *m_engine; }
    [[nodiscard]] MemoryPrefsStore& prefs() { return *m_prefs; }
    [[nodiscard]] std::shared_ptr<MemoryPrefsStore> prefsPtr() { return m_prefs; }
    [[nodiscard]] NullRenderer& renderer() { return m_renderer; }
    [[nodiscard]] float dt() const { return m_dt; }
    // The empty test scene built at construction (null once another single load replaced it).
    [[nodiscard]] Scene* scene() { return m_engine->findScene("Test"); }

    GameObject& create(const std::string& name) {
        Scene* s = m_engine->activeScene();
        if (s == nullptr) s = &m_engine->persistentScene();
        return s->createRoot(name);
    }
    // Builds a tree with all its components before the creation hooks run.
    GameObject& instantiate(const Prefab& prefab, const std::string& name = "Object", GameObject* parent = nullptr) {
        return m_engine->instantiate(prefab, parent, name);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_engine->step(m_dt);
    }
    // Steps whole frames until at least `seconds` of real (unscaled) time passed.
    void stepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / m_dt + 0.999f);
        step(frames < 1 ? 1 : frames);
    }
    // Steps until `done` is true; false if it never was within `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            m_engine->step(m_dt);
        }
        return done();
    }
    void render() { m_engine->render(m_renderer); }

    // Input: events land in the next step().
    void pointerDown(Vec2 screen) { Input::injectPointerDown(screen); }
    void pointerUp(Vec2 screen) { Input::injectPointerUp(screen); }
    void pointerMove(Vec2 screen) { Input::injectPointerMove(screen); }
    void tap(Vec2 screen) {
        pointerDown(screen);
        step();
        pointerUp(screen);
        step();
    }
    void keyDown(const std::string& k) { Input::injectKeyDown(k); }
    void keyUp(const std::string& k) { Input::injectKeyUp(k); }
    void pressKey(const std::string& k) {
        keyDown(k);
        step();
        keyUp(k);
        step();
    }

private:
    float m_dt;
    std::shared_ptr<MemoryPrefsStore> m_prefs;
    NullRenderer m_renderer;
    std::unique_ptr<Engine> m_engine;
    Scene* m_scene = nullptr;
};

} // namespace eng::testing
