/*
 * Runs the game one frame at a time: step() advances the clock, then takes starts, updates,
 * timers, routines, systems, late updates, destruction and scene loads in a fixed order. Requests
 * made through destroy(), loadScene() and unloadScene() are queued and carried out in the later
 * phases of step(), while loadSceneNow() acts at once. Scenes and parents own their objects; the
 * lifecycle functions move components through awake, enable, disable and destroy, guarded by flags
 * on the component. Timers and routines are filed under their owner's instance id, so that
 * teardown can end them before the owner is freed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RefCheck.h"

namespace eng {

namespace {
// Set by the constructor and cleared as the destructor's last act, so hooks that run during
// teardown can still reach Engine::current().
Engine* g_current = nullptr;

// Lists a parent before its children. Callers collect first and run hooks afterwards, because a
// hook may add children and so change the lists walked here.
void collectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (std::size_t i = 0; i < g.childCount(); ++i) collectSubtree(g.child(i), out);
}
// Nodes of the subtree that are active in the hierarchy (inactive branches are skipped).
void collectActive(GameObject& g, std::vector<GameObject*>& out) {
    // Tests the node's own flag, not its ancestors', so the caller must start from a node whose
    // ancestors are all active.
    if (!g.activeSelf()) return;
    out.push_back(&g);
    for (std::size_t i = 0; i < g.childCount(); ++i) collectActive(g.child(i), out);
}
} // namespace

const char* phaseName(FramePhase p) {
    switch (p) {
    case FramePhase::Input: return "Input";
    case FramePhase::Touch: return "Touch";
    case FramePhase::Start: return "Start";
    case FramePhase::Update: return "Update";
    case FramePhase::Routines: return "Routines";
    case FramePhase::Animate: return "Animate";
    case FramePhase::Physics: return "Physics";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::Destroy: return "Destroy";
    case FramePhase::SceneLoad: return "SceneLoad";
    case FramePhase::Render: return "Render";
    }
    return "?";
}

Engine::Engine() {
    assert(g_current == nullptr && "only one engine at a time");
    g_current = this;
    Time::reset();
    Input::reset();
    // The persistent scene has index 0 and handle 0 and is live from the start, so objects placed
    // in it get their hooks before any scene is loaded. Loops that look for a scene to unload
    // begin at index 1 because of it.
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0, true);
    persistent->m_live = true;
    m_scenes.push_back(std::move(persistent));
}

Engine::~Engine() {
    m_tearingDown = true;
    // Scenes in reverse order of loading, the persistent one last.
    while (m_scenes.size() > 1) unloadSceneAt(m_scenes.size() - 1);
    // Objects go before the timers, routines and systems below, since their onDisable and
    // onDestroy hooks may still call into those.
    unloadSceneAt(0);
    m_timers.clear();
    m_timersByOwner.clear();
    for (auto& q : m_timerQueue) q.clear();
    // A coroutine handle does not free its frame when it goes out of scope, so frames still held
    // are destroyed by hand. Routines that already ended left a null handle.
    for (auto& r : m_routines) {
        if (r.handle) r.handle.destroy();
    }
    m_routines.clear();
    m_routineIndex.clear();
    m_routinesByOwner.clear();
    m_liveRoutines = 0;
    m_systemIndex.clear();
    m_systems.clear();
    g_current = nullptr;
}

// Needs a running engine; code that may run without one asks exists() first.
Engine& Engine::current() {
    assert(g_current != nullptr && "no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- catalogue

void Engine::registerScene(const std::string& name, SceneBuilder builder) { m_catalogue[name] = std::move(builder); }

bool Engine::hasScene(const std::string& name) const { return m_catalogue.count(name) > 0; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : m_catalogue) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

// True means the request was queued, not that the scene opened: runSceneLoads() builds it at the
// end of the frame, and buildScene() may still refuse it for unwired references.
bool Engine::loadScene(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        Log::error("scene '" + name + "' is not in the scene catalogue");
        return false;
    }
    m_sceneRequests.push_back(SceneRequest{name, mode, false});
    return true;
}

// The name is not checked here. runSceneLoads() looks for it among the loaded scenes and does
// nothing when none has it.
void Engine::unloadScene(const std::string& name) { m_sceneRequests.push_back(SceneRequest{name, LoadSceneMode::Additive, true}); }

// Builds before returning. In Single mode the loaded scenes are freed on the way, so the caller
// must not be a hook of an object in them, nor keep pointers to their objects.
Scene* Engine::loadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        Log::error("scene '" + name + "' is not in the scene catalogue");
        return nullptr;
    }
    return buildScene(name, mode);
}

Scene* Engine::activeScene() const {
    for (const auto& s : m_scenes) {
        if (s->handle() == m_activeSceneHandle) return s.get();
    }
    return nullptr;
}

// Searches newest first, so of two loaded scenes with the same name the later one answers. An
// unload request takes the earlier one instead.
Scene* Engine::findScene(const std::string& name) const {
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
        if (!(*it)->isPersistent() && (*it)->name() == name) return it->get();
    }
    return nullptr;
}

// Moves the whole tree: a scene's list owns roots only, so for a child it is the topmost ancestor
// that changes scene.
void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    Scene* from = root->m_scene;
    if (from == nullptr || from->isPersistent()) return;
    auto it = std::find_if(from->m_roots.begin(), from->m_roots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from->m_roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise free the object.
    auto owned = std::move(*it);
    from->m_roots.erase(it);
    owned->m_scene = &persistentScene();
    GameObject::hierarchyChanged();
    persistentScene().m_roots.push_back(std::move(owned));
}

Scene* Engine::buildScene(const std::string& name, LoadSceneMode mode) {
    // The old scenes are gone before the new one is checked, so a refused Single load cannot
    // return to them; refuseScene() queues the fallback scene, if one is set.
    if (mode == LoadSceneMode::Single) {
        while (m_scenes.size() > 1) unloadSceneAt(m_scenes.size() - 1);
    }
    auto scene = std::make_unique<Scene>(name, m_nextSceneHandle++, false);
    // The reference outlasts any growth of m_scenes, because the vector holds pointers and the
    // Scene itself stays where it is.
    Scene& ref = *scene;
    m_scenes.push_back(std::move(scene));
    // Chosen before the builder runs, so that objects it instantiates without a parent land in
    // this scene. An additive scene leaves the active one in place unless there is none.
    if (mode == LoadSceneMode::Single || activeScene() == nullptr) m_activeSceneHandle = ref.handle();
    // The builder makes the whole tree first; creation hooks run once it is complete.
    m_catalogue[name](ref);
    // Wiring faults are the builder's: named here, before any hook runs, and
    // the scene goes unopened (a component used without its reference would
    // fault at its first call, wherever that comes from).
    if (const std::size_t missing = RefCheck::logMissing(ref); missing > 0) {
        refuseScene(ref, missing);
        return nullptr;
    }
    // From here on, instantiate() into this scene runs hooks at once; while the builder ran, the
    // scene was not live and they were held back.
    ref.m_live = true;
    // The roots are copied because hooks below may add more to the scene. Those arrive through
    // instantiate(), which gives them their own hooks now that the scene is live.
    std::vector<GameObject*> roots;
    for (auto& r : ref.m_roots) roots.push_back(r.get());
    for (auto* r : roots) {
        std::vector<GameObject*> all;
        collectSubtree(*r, all);
        for (auto* g : all) g->m_live = true;
    }
    // Awake every active object's components first, then enable them, so that a
    // singleton set in awake is there for every onEnable of the scene.
    std::vector<GameObject*> active;
    for (auto* r : roots) collectActive(*r, active);
    for (auto* g : active) {
        // Indexed, with the size read again each turn, since awake() may add components and move
        // the vector's storage. One already awoken on being attached is skipped by
        // awakeComponent().
        for (std::size_t i = 0; i < g->m_components.size(); ++i) awakeComponent(*g->m_components[i]);
    }
    for (auto* g : active) {
        // An awake() may have switched off or destroyed an object collected earlier, so its state
        // is asked again.
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            Component& c = *g->m_components[i];
            if (c.m_enabled && !c.m_live) enableComponent(c);
        }
    }
    if (m_sceneLoaded.hasSubscribers()) m_sceneLoaded.invoke(ref);
    return &ref;
}

void Engine::refuseScene(Scene& scene, std::size_t missing) {
    // Copied, because unloading the scene frees the string it comes from.
    const std::string name = scene.name();
    Log::error("scene '" + name + "' is not opened: " + std::to_string(missing) + " required reference" + (missing == 1 ? " is" : "s are") +
               " not wired");
    for (std::size_t i = 1; i < m_scenes.size(); ++i) {
        // Matched by address, since another loaded scene may bear the same name. Its components
        // never awoke, so this teardown runs no onDisable or onDestroy on them.
        if (m_scenes[i].get() == &scene) {
            unloadSceneAt(i);
            break;
        }
    }
    if (m_refusedFallback.empty()) return;
    // Without this test a fallback scene that is itself refused would request itself again on
    // every frame.
    if (name == m_refusedFallback) {
        Log::error("scene '" + name + "' is where a refused scene leads; with it refused too, the game ends");
        Application::quit();
        return;
    }
    Log::info("opening '" + m_refusedFallback + "' instead of '" + name + "'");
    // Queued, not built here, so that the failed load returns first. When the refusal came from
    // runSceneLoads(), the fallback opens on the next frame.
    m_sceneRequests.push_back(SceneRequest{m_refusedFallback, LoadSceneMode::Single, false});
}

void Engine::unloadSceneAt(std::size_t index) {
    // Objects torn down but not yet freed may belong to this scene, and their pointers in
    // m_tornDown would dangle once it is gone.
    freeTornDown();
    Scene& s = *m_scenes[index];
    // Tear down roots last-first; a teardown may destroy further roots.
    while (!s.m_roots.empty()) teardownObject(*s.m_roots.back(), true);
    if (index == 0) {
        m_scenes.clear();
        return;
    }
    const int handle = s.handle();
    m_scenes.erase(m_scenes.begin() + static_cast<std::ptrdiff_t>(index));
    // The latest scene still loaded takes over: with the persistent scene, A and B loaded and B
    // active, unloading B makes A active. When only the persistent scene is left, -1 stands for no
    // active scene.
    if (handle == m_activeSceneHandle) {
        m_activeSceneHandle = m_scenes.size() > 1 ? m_scenes.back()->handle() : -1;
    }
}

void Engine::runSceneLoads() {
    // Requests made while loading (by creation hooks) wait for the next frame.
    auto requests = std::move(m_sceneRequests);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new
    // requests are added.
    m_sceneRequests.clear();
    for (const auto& r : requests) {
        if (r.unload) {
            // Starting at 1 keeps the persistent scene from being unloaded by name. One request
            // closes one scene, even if several share the name.
            for (std::size_t i = 1; i < m_scenes.size(); ++i) {
                if (m_scenes[i]->name() == r.name) {
                    unloadSceneAt(i);
                    break;
                }
            }
            continue;
        }
        buildScene(r.name, r.mode);
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::instantiate(const Prefab& prefab, GameObject* parent, const std::string& name) {
    // The prefab fills an object that is not live yet, so components it attaches get no hooks
    // until the tree is complete and becameLive() runs.
    auto root = std::make_unique<GameObject>(name);
    if (prefab) prefab(*root);
    GameObject& ref = *root;
    bool live = false;
    if (parent != nullptr) {
        root->m_parent = parent;
        root->m_transform.parentChanged(); // built as a root, placed under a parent now
        // Under a parent whose scene is still being built, the new tree stays quiet too, and
        // buildScene() awakens it with the rest.
        live = parent->m_live;
        parent->m_children.push_back(std::move(root));
    } else {
        Scene* s = activeScene();
        // With no scene loaded the object joins the persistent scene, and so outlives later scene
        // loads.
        if (s == nullptr) s = &persistentScene();
        root->m_scene = s;
        live = s->isLive();
        s->m_roots.push_back(std::move(root));
    }
    if (live) becameLive(ref);
    return ref;
}

void Engine::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        // The object is not marked as pending until the delay has passed, so it works as usual
        // until then. The weak reference lets it be destroyed sooner by other means; the entry
        // then finds null and does nothing.
        m_delayedDestroys.push_back(DelayedDestroy{Time::timeAsDouble() + static_cast<double>(delay), Ref<GameObject>(object), {}});
        return;
    }
    // Keeps an object that is destroyed twice in a frame from being queued twice.
    if (object.m_destroyPending) return;
    object.m_destroyPending = true;
    m_destroyObjects.emplace_back(object);
}

void Engine::destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        m_delayedDestroys.push_back(DelayedDestroy{Time::timeAsDouble() + static_cast<double>(delay), {}, Ref<Component>(component)});
        return;
    }
    if (component.m_destroyPending) return;
    component.m_destroyPending = true;
    m_destroyComponents.emplace_back(component);
}

void Engine::runDestroys() {
    const double now = Time::timeAsDouble();
    if (!m_delayedDestroys.empty()) {
        // The due ones move to the back, in the order they were asked for, and
        // leave in one erase (not one erase each).
        auto due = std::stable_partition(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                         [now](const DelayedDestroy& d) { return d.due > now; });
        // Example: at time 5, entries due at 4.9, 6 and 5 leave 6 in the list and queue the other
        // two. destroy() without a delay adds nothing to the list being walked.
        for (auto it = due; it != m_delayedDestroys.end(); ++it) {
            if (auto* g = it->object.get()) destroy(*g);
            if (auto* c = it->component.get()) destroy(*c);
        }
        m_delayedDestroys.erase(due, m_delayedDestroys.end());
    }
    // Destroy hooks may destroy more; those go in the same phase (bounded).
    for (int round = 0; round < 16 && (!m_destroyComponents.empty() || !m_destroyObjects.empty()); ++round) {
        // Moving the list out lets hooks fill a fresh one for the next round. Whatever is left
        // after 16 rounds stays queued for the next frame.
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& r : comps) {
            if (auto* c = r.get()) teardownComponent(*c);
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& r : objs) {
            // The hooks run now but the memory stays until freeTornDown(), so a later entry that
            // lies inside this subtree can still be read and is skipped by its flag.
            if (auto* g = r.get()) teardownObject(*g, false);
        }
        freeTornDown();
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::awakeComponent(Component& c) {
    if (c.m_awoken || c.m_destroyPending) return;
    // Set before the hook, so an awake() that leads back here, by enabling its own component for
    // instance, does not run twice.
    c.m_awoken = true;
    c.awake();
}

void Engine::enableComponent(Component& c) {
    if (c.m_live || c.m_destroyPending) return;
    c.m_live = true;
    if (c.m_updates) {
        // The slot lets disableComponent() find the entry without a search. A component added
        // during runUpdates() lies past the count that pass took at its start.
        c.m_updateSlot = m_updateList.size();
        m_updateList.push_back(&c);
    }
    // A component switched off and on again before the Start phase is still in the queue;
    // m_startQueued keeps it from entering a second time.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_startQueue.emplace_back(c);
    }
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.m_live) return;
    c.m_live = false;
    // Blanked, not erased, so that the other slots and a pass of runUpdates() in progress keep
    // their indices; step() closes the holes later. The slot value -1 converts to the largest size
    // and fails the first test.
    if (c.m_updateSlot < m_updateList.size() && m_updateList[c.m_updateSlot] == &c) {
        m_updateList[c.m_updateSlot] = nullptr;
        m_updateListDirty = true;
    }
    c.m_updateSlot = static_cast<std::size_t>(-1);
    c.onDisable();
}

void Engine::componentAttached(Component& c) {
    GameObject& g = c.gameObject();
    // These components get their hooks later: from becameLive() or buildScene() when the tree goes
    // live, or from activateSubtree() when the object is switched on.
    if (!g.m_live || !g.activeInHierarchy() || g.m_destroyPending) return;
    awakeComponent(c);
    // Both are tested after awake(), which may have disabled the component or switched off its
    // object.
    if (c.m_enabled && g.activeInHierarchy()) enableComponent(c);
}

void Engine::componentEnabledChanged(Component& c) {
    GameObject& g = c.gameObject();
    // The flag alone is kept in this case; activateSubtree() reads it when the object becomes
    // active.
    if (!g.m_live || !g.activeInHierarchy()) return;
    if (c.m_enabled) {
        awakeComponent(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void Engine::activeChanged(GameObject& g, bool wasActiveInHierarchy) {
    const bool now = g.activeInHierarchy();
    // Switching a child on under an inactive parent gives false before and after, so no hook runs
    // until the parent is switched on.
    if (now == wasActiveInHierarchy) return;
    if (now) {
        activateSubtree(g);
    } else {
        deactivateSubtree(g);
    }
}

void Engine::becameLive(GameObject& root) {
    std::vector<GameObject*> all;
    collectSubtree(root, all);
    // Inactive nodes are marked as well, since componentAttached() and componentEnabledChanged()
    // ignore objects that are not live, even after they are switched on.
    for (auto* g : all) g->m_live = true;
    if (root.activeInHierarchy()) activateSubtree(root);
}

// Two passes, as in buildScene(): the awake() calls of the subtree come before its first
// onEnable(), which may therefore rely on what they set up.
void Engine::activateSubtree(GameObject& g) {
    std::vector<GameObject*> active;
    collectActive(g, active);
    for (auto* o : active) {
        if (o->m_destroyPending) continue;
        for (std::size_t i = 0; i < o->m_components.size(); ++i) awakeComponent(*o->m_components[i]);
    }
    for (auto* o : active) {
        if (!o->activeInHierarchy() || o->m_destroyPending) continue;
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_enabled && !c.m_live) enableComponent(c);
        }
    }
}

void Engine::deactivateSubtree(GameObject& g) {
    std::vector<GameObject*> all;
    collectSubtree(g, all);
    for (auto* o : all) {
        // An onDisable() earlier in this loop may have switched a node back on; its components are
        // then left running.
        if (o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            // Components under a branch that was already inactive are not live, so they get no
            // second onDisable().
            if (c.m_live) {
                // Routines end with their object's activity; delayed calls keep their time.
                stopRoutinesOf(c);
                disableComponent(c);
            }
        }
    }
}

void Engine::teardownComponent(Component& c) {
    // Marked first, so that no hook below can awaken or enable the component again.
    c.m_destroyPending = true;
    cancelTimersOf(c);
    stopRoutinesOf(c);
    disableComponent(c);
    if (c.m_awoken) c.onDestroy();
    GameObject& g = c.gameObject();
    // Looked up after the hooks, which may have changed the list. The object owns the component,
    // so the erase frees it and c must not be used afterwards.
    auto it = std::find_if(g.m_components.begin(), g.m_components.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != g.m_components.end()) g.m_components.erase(it);
}

// The subtree, leaving out branches already torn down in this round.
void Engine::collectLive(GameObject& g, std::vector<GameObject*>& out) {
    if (g.m_tornDown) return;
    out.push_back(&g);
    for (auto& c : g.m_children) collectLive(*c, out);
}

void Engine::teardownObject(GameObject& g, bool freeNow) {
    // With freeNow, an object already torn down goes on: collectLive() returns an empty list, no
    // hook runs twice, and the object is freed at the end. unloadSceneAt() depends on this to
    // empty its list of roots.
    if (g.m_tornDown && !freeNow) return; // went down with an ancestor earlier in this round
    std::vector<GameObject*> all;
    collectLive(g, all);
    // The whole subtree is marked before any hook runs, so a hook cannot enable a part of it
    // again, and an immediate destroy() on a part of it does nothing.
    for (auto* o : all) {
        o->m_destroyPending = true;
        o->m_tornDown = true;
        for (auto& c : o->m_components) c->m_destroyPending = true;
    }
    // Fixed order: cancel scheduled work, disable, destroy, free.
    for (auto* o : all) {
        for (auto& c : o->m_components) {
            cancelTimersOf(*c);
            stopRoutinesOf(*c);
        }
    }
    for (auto* o : all) {
        for (auto& c : o->m_components) disableComponent(*c);
    }
    // Comes after the whole subtree is disabled and before any of it is freed, so an onDestroy()
    // can still reach its neighbours.
    for (auto* o : all) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_awoken) c.onDestroy();
        }
    }
    if (!freeNow) {
        m_tornDown.push_back(&g);
        return;
    }
    if (g.m_parent != nullptr || g.m_scene != nullptr) {
        // The owning pointer comes back from the parent or scene, and dropping it frees the object
        // with its children; g is gone after the reset.
        auto owned = g.detachFromParent();
        owned.reset();
    }
}

void Engine::freeTornDown() {
    if (m_tornDown.empty()) return;
    // Each sibling list that holds a torn-down root is compacted once, instead
    // of one erase per object (which made destroying N siblings cost N^2).
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* g : m_tornDown) {
        bool underTornDown = false;
        for (const GameObject* p = g->m_parent; p != nullptr; p = p->m_parent) {
            if (p->m_tornDown) {
                underTornDown = true; // freed with that ancestor
                break;
            }
        }
        if (underTornDown || (g->m_parent == nullptr && g->m_scene == nullptr)) continue;
        lists.push_back(&g->siblings());
    }
    m_tornDown.clear();
    // Sorting brings equal pointers together, as std::unique needs. Ten dead siblings name the
    // same list ten times, and it is compacted once.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<GameObject>> dead;
    dead.reserve(lists.size() == 1 ? lists.front()->size() : lists.size());
    for (auto* list : lists) {
        // Survivors close up in order. From a, X, b, Y, c with X and Y torn down, b moves to 1, c
        // to 2, and w ends at 3.
        std::size_t w = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto& p = (*list)[i];
            if (p->m_tornDown) {
                dead.push_back(std::move(p));
            } else {
                if (w != i) (*list)[w] = std::move(p);
                ++w;
            }
        }
        // The slots cut off hold pointers that were moved from, so no object is freed here.
        list->resize(w);
    }
    // Freed once every list is whole again.
    dead.clear();
}

// ---------------------------------------------------------------- scheduling

namespace {
// Indices into m_timerQueue, and also into now[] in runTimers(), whose two clocks must stay in
// this order.
constexpr std::size_t kGameQueue = 0;
constexpr std::size_t kRealQueue = 1;

// Fills the gap with the last id, so the list does not keep its order.
template <class Id>
void removeId(std::unordered_map<uint64_t, std::vector<Id>>& byOwner, uint64_t owner, Id id) {
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) return;
    auto& ids = it->second;
    auto pos = std::find(ids.begin(), ids.end(), id);
    if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
    }
    // An owner with no ids has no entry; hasTimersOf() relies on this and looks for the key alone.
    if (ids.empty()) byOwner.erase(it);
}
} // namespace

void Engine::pushDue(const Timer& t) {
    auto& q = m_timerQueue[t.realtime ? kRealQueue : kGameQueue];
    q.push_back(TimerDue{t.due, t.id});
    // std::greater turns the heap round, so the earliest due time is at the front.
    std::push_heap(q.begin(), q.end(), std::greater<>{});
}

void Engine::pruneTimerQueues() {
    // Cancelled calls leave their places in the queues (cancelling costs only
    // what the owner has); once a frame, when those outnumber the live calls,
    // the queues are rebuilt from the live ones.
    const std::size_t queued = m_timerQueue[0].size() + m_timerQueue[1].size();
    // With 100 live calls, the queues are rebuilt once they hold more than 264 entries. The 64
    // spares small sets from frequent rebuilds.
    if (queued <= 2 * m_timers.size() + 64) return;
    m_timerQueue[0].clear();
    m_timerQueue[1].clear();
    for (const auto& [id, t] : m_timers) m_timerQueue[t.realtime ? kRealQueue : kGameQueue].push_back(TimerDue{t.due, id});
    for (auto& q : m_timerQueue) std::make_heap(q.begin(), q.end(), std::greater<>{});
}

TimerId Engine::addTimer(Component& owner, std::function<void()> fn, float delay, float interval, bool realtime) {
    const double now = realtime ? Time::realtimeAsDouble() : Time::timeAsDouble();
    const TimerId id = m_nextTimerId++;
    // A negative delay counts as 0. The interval is kept as given: below 0 it marks a single call,
    // which runTimers() erases when it fires.
    Timer t{id, owner.instanceId(), owner.lifeToken(), now + static_cast<double>(std::max(0.0f, delay)),
            static_cast<double>(interval), realtime, std::move(fn)};
    pushDue(t);
    m_timersByOwner[t.ownerId].push_back(id);
    m_timers.emplace(id, std::move(t));
    return id;
}

void Engine::eraseTimer(std::unordered_map<TimerId, Timer>::iterator it) {
    // Done first, because it reads the owner from the entry erased next.
    removeId(m_timersByOwner, it->second.ownerId, it->first);
    m_timers.erase(it);
}

void Engine::cancelTimer(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    eraseTimer(it);
}

void Engine::cancelTimersOf(const Component& owner) {
    auto it = m_timersByOwner.find(owner.instanceId());
    if (it == m_timersByOwner.end()) return;
    // Erased directly, since eraseTimer() would edit the very list of ids being walked.
    for (TimerId id : it->second) m_timers.erase(id);
    m_timersByOwner.erase(it);
}

bool Engine::hasTimersOf(const Component& owner) const { return m_timersByOwner.count(owner.instanceId()) > 0; }

void Engine::runTimers() {
    pruneTimerQueues();
    const double now[2] = {Time::timeAsDouble(), Time::realtimeAsDouble()};
    // Every call due now, from both clocks, in order of due time (ties: the
    // order they were asked for). Calls made while these run wait for the
    // next frame, and a repeating call goes back in the queue with a due time
    // after now, so it fires at most once per frame.
    std::vector<TimerDue> due;
    for (std::size_t q = 0; q < 2; ++q) {
        auto& queue = m_timerQueue[q];
        // The small margin lets a call run on the frame it is due even when added-up
        // floating-point steps fall just short.
        while (!queue.empty() && queue.front().due <= now[q] + 1e-9) {
            const TimerDue d = queue.front();
            std::pop_heap(queue.begin(), queue.end(), std::greater<>{});
            queue.pop_back();
            auto it = m_timers.find(d.id);
            // A cancelled call has no timer any more, and its leftover place in the queue is
            // dropped here.
            if (it != m_timers.end() && it->second.due == d.due) due.push_back(d);
        }
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const TimerDue& a, const TimerDue& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (const auto& d : due) {
        auto it = m_timers.find(d.id);
        if (it == m_timers.end()) continue; // cancelled by an earlier call
        Timer& t = it->second;
        if (t.owner.expired()) {
            eraseTimer(it);
            continue;
        }
        // Copied out, because the entry may be erased before or during the call, and a function
        // must not be destroyed while it runs.
        std::function<void()> fn = t.fn;
        if (t.interval < 0.0) {
            eraseTimer(it);
        } else {
            // A late repeating call fires once this frame, then keeps its rhythm from now.
            t.due = now[t.realtime ? kRealQueue : kGameQueue] + std::max(t.interval, 1e-6);
            // With an interval of 1, a call due at 3.0 but run at 3.2 is next due at 4.2, so a
            // long stall brings one call, not a burst. The floor of 1e-6 keeps the new due time
            // beyond the margin of 1e-9 used above.
            pushDue(t);
        }
        if (fn) fn();
    }
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.m_destroyPending) {
        Log::warning("routine not started: object '" + owner.gameObject().name() + "' is inactive");
        return 0;
    }
    // From here the engine owns the coroutine frame and must destroy it.
    Routine::Handle h = routine.release();
    const RoutineId id = m_nextRoutineId++;
    h.resume();
    if (h.done()) {
        h.destroy();
        // The id of a routine that finished at once is not indexed, so stopping it later does
        // nothing.
        return id;
    }
    m_routineIndex.emplace(id, m_routines.size());
    m_routinesByOwner[owner.instanceId()].push_back(id);
    // Recording this frame as the last one keeps the Routines phase from stepping the new routine
    // again before the next frame.
    m_routines.push_back(RoutineEntry{id, owner.instanceId(), owner.lifeToken(), h, Time::frameCount()});
    noteWait(m_routines.back());
    ++m_liveRoutines;
    return id;
}

void Engine::noteWait(RoutineEntry& r) {
    if (!r.handle || r.handle.done()) return;
    // When routines wait on one another, the innermost decides when to go on. Its wait is copied
    // to the entry, so runRoutines() can test it without following the chain.
    Routine::Handle leaf = r.handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    r.wait = leaf.promise().wait.kind;
    r.until = leaf.promise().wait.until;
}

void Engine::endRoutine(RoutineEntry& r) {
    if (!r.handle) return;
    if (r.id == m_steppingRoutine) {
        // Stopped from inside itself (directly, or by deactivating its own
        // object): its frame is running and is destroyed once it suspends.
        r.stopAsked = true;
        return;
    }
    r.handle.destroy();
    // The entry stays with a null handle, because runRoutines() may be walking the vector by
    // index; compactRoutines() removes it.
    r.handle = {};
    --m_liveRoutines;
    m_routinesDirty = true;
    removeId(m_routinesByOwner, r.ownerId, r.id);
}

void Engine::stopRoutine(RoutineId id) {
    auto it = m_routineIndex.find(id);
    if (it != m_routineIndex.end()) endRoutine(m_routines[it->second]);
}

void Engine::stopRoutinesOf(const Component& owner) {
    auto it = m_routinesByOwner.find(owner.instanceId());
    if (it == m_routinesByOwner.end()) return;
    // Taken out first: ending a routine edits its owner's list.
    const std::vector<RoutineId> ids = std::move(it->second);
    m_routinesByOwner.erase(it);
    for (RoutineId id : ids) stopRoutine(id);
}

void Engine::compactRoutines() {
    if (!m_routinesDirty) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i].handle) {
            m_routineIndex.erase(m_routines[i].id);
            continue;
        }
        // The index must follow each move: entries 1, ended, 3 become 1, 3, and id 3 now maps to
        // slot 1.
        if (w != i) {
            m_routines[w] = std::move(m_routines[i]);
            m_routineIndex[m_routines[w].id] = w;
        }
        ++w;
    }
    m_routines.resize(w);
    m_routinesDirty = false;
}

void Engine::runRoutines(bool endOfFrame) {
    const long long frame = Time::frameCount();
    const double gameNow = Time::timeAsDouble();
    const double realNow = Time::realtimeAsDouble();
    // Routines started during this pass wait for the next. Entries are only
    // appended or marked during the pass, so an index stays valid across a
    // step even when the vector has grown (and moved).
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!m_routines[i].handle) continue;
        // The end-of-frame pass skips this test, since a routine may have run earlier in the frame
        // and then asked to wait for its end.
        if (!endOfFrame && m_routines[i].lastFrame == frame) continue;
        // The same tests as the routine's own (Routine::step), on the copy.
        const WaitKind wait = m_routines[i].wait;
        // Splits the work between the two passes: waits for the end of the frame belong to the
        // second, all other waits to the first.
        if (endOfFrame != (wait == WaitKind::EndOfFrame)) continue;
        if (wait == WaitKind::Seconds && gameNow < m_routines[i].until - 1e-9) continue;
        if (wait == WaitKind::RealSeconds && realNow < m_routines[i].until - 1e-9) continue;
        if (m_routines[i].owner.expired()) {
            endRoutine(m_routines[i]);
            continue;
        }
        m_steppingRoutine = m_routines[i].id;
        const bool finished = Routine::step(m_routines[i].handle, endOfFrame);
        // Cleared before endRoutine() below, which would otherwise take the routine for still
        // running and merely mark it again.
        m_steppingRoutine = 0;
        // Looked up after the step, in which new routines may have moved the vector.
        RoutineEntry& e = m_routines[i];
        e.lastFrame = frame;
        if (finished || e.stopAsked) {
            endRoutine(e);
        } else {
            noteWait(e);
        }
    }
    compactRoutines();
}

// ---------------------------------------------------------------- the frame

void Engine::runStarts() {
    // Components enabled by a start() enter a fresh queue and wait for the next Start phase.
    auto queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (auto& r : queue) {
        Component* c = r.get();
        if (c == nullptr) continue;
        // Cleared even if the component is skipped below, so one that is disabled now is queued
        // again when next enabled; otherwise it would never start.
        c->m_startQueued = false;
        if (c->m_started || !c->m_live || c->m_destroyPending) continue;
        c->m_started = true;
        c->start();
    }
}

void Engine::runUpdates(bool late) {
    const std::size_t n = m_updateList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_updateList[i];
        // Passes over holes, components disabled during the pass, and those enabled after this
        // frame's Start phase, so no update() comes before start().
        if (c == nullptr || !c->m_live || !c->m_started) continue;
        if (late) {
            c->lateUpdate();
        } else {
            c->update();
        }
    }
}

void Engine::step(float realDeltaSeconds) {
    // A negative delta counts as 0, so the clock never gets one.
    Time::advance(realDeltaSeconds < 0.0f ? 0.0f : realDeltaSeconds);
    phase(FramePhase::Input);
    phase(FramePhase::Touch);
    runSystems(FramePhase::Touch);
    phase(FramePhase::Start);
    runStarts();
    phase(FramePhase::Update);
    runUpdates(false);
    phase(FramePhase::Routines);
    runTimers();
    runRoutines(false);
    phase(FramePhase::Animate);
    runSystems(FramePhase::Animate);
    phase(FramePhase::Physics);
    runSystems(FramePhase::Physics);
    phase(FramePhase::LateUpdate);
    runUpdates(true);
    phase(FramePhase::EndOfFrame);
    runRoutines(true);
    phase(FramePhase::Destroy);
    // Comes before the scene loads, so objects destroyed in this frame are normally gone before a
    // new scene's hooks run.
    runDestroys();
    phase(FramePhase::SceneLoad);
    runSceneLoads();
    // Closed here, when no pass is walking the list. The slots must be renumbered: with a stale
    // one, disableComponent() would miss its entry and leave a pointer to a component that may
    // then be freed.
    if (m_updateListDirty) {
        std::erase(m_updateList, nullptr);
        for (std::size_t i = 0; i < m_updateList.size(); ++i) m_updateList[i]->m_updateSlot = i;
        m_updateListDirty = false;
    }
    Input::endFrame();
}

void Engine::runSystems(FramePhase p, IRenderer* renderer) {
    // The table is sized on Render being the last phase; one placed after it in the enum would
    // fall outside.
    constexpr std::size_t phases = static_cast<std::size_t>(FramePhase::Render) + 1;
    if (m_systemOrderDirty || m_systemOrder.size() != phases) {
        m_systemOrder.assign(phases, {});
        for (std::size_t ph = 0; ph < phases; ++ph) {
            auto& list = m_systemOrder[ph];
            for (auto& s : m_systems) list.push_back(s.get());
            // A stable sort, so systems with equal order in a phase keep their order in m_systems.
            std::stable_sort(list.begin(), list.end(), [ph](const EngineSystem* a, const EngineSystem* b) {
                return a->phaseOrder(static_cast<FramePhase>(ph)) < b->phaseOrder(static_cast<FramePhase>(ph));
            });
        }
        m_systemOrderDirty = false;
    }
    // A system created while this phase runs only marks the order dirty; it
    // joins when the order is rebuilt at the start of the next phase run.
    const std::vector<EngineSystem*>& list = m_systemOrder[static_cast<std::size_t>(p)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        EngineSystem* s = list[i];
        switch (p) {
        case FramePhase::Touch: s->touch(); break;
        case FramePhase::Animate: s->animate(); break;
        case FramePhase::Physics: s->physics(); break;
        case FramePhase::Render:
            if (renderer != nullptr) s->render(*renderer);
            break;
        default: break;
        }
    }
}

} // namespace eng
