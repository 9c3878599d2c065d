/*
 * Walks an object tree depth first and asks each component to report its unset references. The
 * component's requiredRefs() calls back through need() into missing(), which stamps the entry with
 * the scene and object path that visit() has set up. The results come back as a list, which the
 * logMissing() pair also writes to the error log.
 */
#include "engine/core/RefCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

std::string typeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    // Prepends one ancestor per turn: "BagShelf", "World/BagShelf", "Market/World/BagShelf".
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::size_t logAll(const std::vector<MissingRef>& missing) {
    for (const MissingRef& m : missing) Log::error(m.describe());
    return missing.size();
}

} // namespace

std::string MissingRef::describe() const {
    return "scene '" + scene + "': " + object + " (" + component + ") has no " + field + ": a required reference is not wired";
}

void RefCheck::missing(std::string_view field) {
    m_missing.push_back(MissingRef{m_scene, m_object, m_component, std::string(field)});
}

void RefCheck::visit(const GameObject& object) {
    m_object = pathOf(object);
    for (const auto& c : object.components()) {
        m_component.clear();
        const std::size_t before = m_missing.size();
        c->requiredRefs(*this);
        // The type's name costs a demangle; only the missing pay for it.
        if (m_missing.size() != before) {
            const std::string name = typeName(*c);
            // Entries from index `before` on were added by this component; earlier ones already
            // carry their names.
            for (std::size_t i = before; i < m_missing.size(); ++i) m_missing[i].component = name;
        }
    }
    // Children come after the component loop because the recursive call overwrites m_object.
    for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i));
}

std::vector<MissingRef> RefCheck::subtree(const GameObject& root, const std::string& sceneName) {
    RefCheck check;
    check.m_scene = sceneName;
    check.visit(root);
    // A member is not moved implicitly on return; without std::move the list would be copied.
    return std::move(check.m_missing);
}

std::vector<MissingRef> RefCheck::scene(const Scene& scene) {
    std::vector<MissingRef> out;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        auto part = subtree(scene.root(i), scene.name());
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::size_t RefCheck::logMissing(const Scene& scene) { return logAll(RefCheck::scene(scene)); }
std::size_t RefCheck::logMissing(const GameObject& root, const std::string& sceneName) {
    return logAll(subtree(root, sceneName));
}

} // namespace eng
