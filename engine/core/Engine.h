#pragma once
// The engine: scene catalogue, loaded scenes, the frame loop, deferred
// destroys, delayed calls and routines, and the engine systems (animation,
// UI, physics, drawing) that plug into fixed phases of the frame.
//
// Frame order (Engine::step):
//   Input      backends have fed this frame's events before step()
//   Touch      UI event system, then collider touches (systems' touch())
//   Start      start() of components enabled since the last frame
//   Update     update() of every enabled, started component
//   Routines   due delayed calls, then routines whose wait is over
//   Animate    animators and tweens (systems' animate())
//   Physics    trigger contacts (systems' physics())
//   LateUpdate lateUpdate() of every enabled, started component
//   EndOfFrame routines waiting for the end of the frame
//   Destroy    objects and components destroyed this frame are torn down
//   SceneLoad  scene loads asked for this frame take effect
// and then Engine::render (Render phase) when the backend draws.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace eng {

// The drawing interface sits a layer above the core (engine/render); the core
// only hands it through to the systems that draw.
class IRenderer;

enum class FramePhase { Input, Touch, Start, Update, Routines, Animate, Physics, LateUpdate, EndOfFrame, Destroy, SceneLoad, Render };
[[nodiscard]] const char* phaseName(FramePhase p);

enum class LoadSceneMode { Single, Additive };

// A subsystem of the engine that runs in fixed phases of every frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems run in ascending order within each phase (ties: creation order).
    // The UI event system takes touches before the world's colliders, and the
    // world is drawn before the UI, for example.
    [[nodiscard]] virtual int phaseOrder(FramePhase /*phase*/) const { return 0; }
    virtual void touch() {}
    virtual void animate() {}
    virtual void physics() {}
    virtual void render(IRenderer& /*renderer*/) {}
};

class Engine final {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& current();
    [[nodiscard]] static bool exists();

    // Scene catalogue.
    void registerScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool hasScene(const std::string& name) const;
    [[nodiscard]] std::vector<std::string> sceneNames() const;

    // Takes effect at the end of the current frame. Returns false (and logs)
    // when the catalogue has no such scene.
    bool loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene now, outside the frame (for start-up and tests).
    Scene* loadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void unloadScene(const std::string& name);
    [[nodiscard]] Scene* activeScene() const;
    [[nodiscard]] Scene& persistentScene() const { return *m_scenes.front(); }
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
    [[nodiscard]] Scene* findScene(const std::string& name) const;
    [[nodiscard]] bool isSceneLoadPending() const { return !m_sceneRequests.empty(); }
    // Moves the object's root to the persistent scene, which no load unloads.
    void dontDestroyOnLoad(GameObject& object);
    // Raised after a scene has been built and its objects created.
    Event<Scene&>& onSceneLoaded() { return m_sceneLoaded; }
    // A scene whose builder left a required reference unwired is never
    // opened: no hook of it runs, each missing reference is logged with its
    // scene, object, component and field, and the load answers null. The
    // engine then opens this scene instead (the game's menu), so the player
    // is never left in a half-built scene; should this one be refused too,
    // the game quits. Empty (the default): nothing is opened instead.
    void setRefusedSceneFallback(std::string name) { m_refusedFallback = std::move(name); }

    // Objects.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr, const std::string& name = "Object");
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& s : m_scenes) {
            for (const auto& r : s->m_roots) {
                if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : m_scenes) {
            for (const auto& r : s->m_roots) {
                auto v = r->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), v.begin(), v.end());
            }
        }
        return out;
    }

    // The frame.
    void step(float realDeltaSeconds);
    // Defined with the renderer (engine/render/EngineRender.cpp).
    void render(IRenderer& renderer);
    void setClearColor(Color c) { m_clearColor = c; }
    // Raised at the start of each phase (for tests and profiling).
    Event<FramePhase>& onPhase() { return m_phaseEvent; }

    template <class T>
    T& system() {
        auto it = m_systemIndex.find(typeid(T));
        if (it != m_systemIndex.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        m_systemIndex[typeid(T)] = sys.get();
        m_systems.push_back(std::move(sys));
        m_systemOrderDirty = true;
        return ref;
    }
    template <class T>
    [[nodiscard]] T* findSystem() const {
        auto it = m_systemIndex.find(typeid(T));
        return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Scheduling (used through Component).
    TimerId addTimer(Component& owner, std::function<void()> fn, float delay, float interval, bool realtime);
    void cancelTimer(TimerId id);
    void cancelTimersOf(const Component& owner);
    [[nodiscard]] bool hasTimersOf(const Component& owner) const;
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& owner);
    [[nodiscard]] std::size_t routineCount() const { return m_liveRoutines; }

    // Lifecycle plumbing (used by GameObject and Component).
    void componentAttached(Component& c);
    void componentEnabledChanged(Component& c);
    void activeChanged(GameObject& g, bool wasActiveInHierarchy);
    void becameLive(GameObject& root);

private:
    struct Timer {
        TimerId id;
        uint64_t ownerId;
        std::weak_ptr<LifeToken> owner;
        double due;
        double interval; // < 0: once
        bool realtime;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        RoutineId id;
        uint64_t ownerId;
        std::weak_ptr<LifeToken> owner;
        Routine::Handle handle; // null once finished or stopped; the entry goes at the next compaction
        long long lastFrame;
        // What it waits for, copied from its innermost frame after each step,
        // so that a pass skips a routine whose time has not come (or that
        // does not wait for the end of the frame) without touching its frame.
        WaitKind wait = WaitKind::NextFrame;
        double until = 0.0;
        bool stopAsked = false; // stopped while it runs: its frame is destroyed once it has suspended
    };
    // A place in a due-time queue; stale once its timer was cancelled or has fired.
    struct TimerDue {
        double due;
        TimerId id;
        bool operator>(const TimerDue& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    struct SceneRequest {
        std::string name;
        LoadSceneMode mode;
        bool unload;
    };
    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };

    void phase(FramePhase p) {
        if (m_phaseEvent.hasSubscribers()) m_phaseEvent.invoke(p);
    }
    void runStarts();
    void runUpdates(bool late);
    void runTimers();
    void eraseTimer(std::unordered_map<TimerId, Timer>::iterator it);
    void pushDue(const Timer& t);
    void pruneTimerQueues();
    void runRoutines(bool endOfFrame);
    void endRoutine(RoutineEntry& r);
    static void noteWait(RoutineEntry& r);
    void compactRoutines();
    void freeTornDown();
    void runDestroys();
    void runSceneLoads();
    Scene* buildScene(const std::string& name, LoadSceneMode mode);
    void unloadSceneAt(std::size_t index);
    void refuseScene(Scene& scene, std::size_t missing);

    void activateSubtree(GameObject& g);
    void deactivateSubtree(GameObject& g);
    void awakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    // Runs the destroy hooks of the subtree; frees it now, or with the rest of
    // this round of the Destroy phase (freeTornDown).
    void teardownObject(GameObject& g, bool freeNow);
    static void collectLive(GameObject& g, std::vector<GameObject*>& out);
    void teardownComponent(Component& c);

    std::unordered_map<std::string, SceneBuilder> m_catalogue;
    std::vector<std::unique_ptr<Scene>> m_scenes; // [0] is the persistent scene
    int m_nextSceneHandle = 1;
    int m_activeSceneHandle = -1;
    std::vector<SceneRequest> m_sceneRequests;
    Event<Scene&> m_sceneLoaded;
    std::string m_refusedFallback;

    std::vector<Component*> m_updateList; // nullptr holes are compacted at the end of the frame
    bool m_updateListDirty = false;
    std::vector<Ref<Component>> m_startQueue;

    // Delayed calls by id, by owner, and in two min-heaps of due time (game
    // time, real time), so that an idle frame looks at the heads of the queues
    // only and cancelling an owner's calls costs what the owner has.
    std::unordered_map<TimerId, Timer> m_timers;
    std::unordered_map<uint64_t, std::vector<TimerId>> m_timersByOwner;
    std::vector<TimerDue> m_timerQueue[2]; // [0] game time, [1] real time
    TimerId m_nextTimerId = 1;
    // Routines in the order they were started (stepped by index; ended ones
    // are compacted away once per pass), with an index by id and by owner.
    std::vector<RoutineEntry> m_routines;
    std::unordered_map<RoutineId, std::size_t> m_routineIndex;
    std::unordered_map<uint64_t, std::vector<RoutineId>> m_routinesByOwner;
    std::size_t m_liveRoutines = 0;
    bool m_routinesDirty = false;
    RoutineId m_steppingRoutine = 0;
    RoutineId m_nextRoutineId = 1;

    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<DelayedDestroy> m_delayedDestroys;
    // Roots of subtrees torn down in this round of the Destroy phase; freed
    // together at the end of the round (one pass over each sibling list).
    std::vector<GameObject*> m_tornDown;

    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::unordered_map<std::type_index, EngineSystem*> m_systemIndex;

    void runSystems(FramePhase p, IRenderer* renderer = nullptr);
    bool m_systemOrderDirty = false;
    std::vector<std::vector<EngineSystem*>> m_systemOrder; // per phase

    Event<FramePhase> m_phaseEvent;
    Color m_clearColor = Color::black();
    bool m_tearingDown = false;
};

// Conveniences over the current engine.
inline GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr, const std::string& name = "Object") {
    return Engine::current().instantiate(prefab, parent, name);
}
inline void DontDestroyOnLoad(GameObject& object) { Engine::current().dontDestroyOnLoad(object); }
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    return Engine::current().findObjectOfType<T>(includeInactive);
}

} // namespace eng
