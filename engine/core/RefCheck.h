#pragma once
// Required references: what a component cannot work without, named by the
// component itself. A scene builder that forgets to wire one is an authoring
// fault, not a player's action to ignore: the engine checks every component
// once its scene has been built (before any creation hook runs), and logs each
// missing reference as an error naming the scene, the object and the field.
// Prefab instances are often wired by their caller after `instantiate`; a
// test checks them with `subtree` once they are complete.
//
//   void requiredRefs(eng::RefCheck& check) const override {
//       check.need("BagPanel", BagPanel).need("Seller", Seller).needEach("Slots", Slots);
//   }
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Scene;

struct MissingRef final {
    std::string scene;
    std::string object;    // path from the root, "Market/World/BagShelf"
    std::string component; // "game::BagShelf"
    std::string field;

    [[nodiscard]] std::string describe() const;
};

class RefCheck final {
public:
    // Missing unless `value` is set: a Ref, a pointer, a function, a prefab...
    // `field` names it as authored ("Upgrades[1].States[0].Obj" for a nested one).
    template <class T>
    RefCheck& need(std::string_view field, const T& value) {
        if (!static_cast<bool>(value)) missing(field);
        return *this;
    }
    // Every entry of a list set, and the list not empty unless `mayBeEmpty`.
    template <class List>
    RefCheck& needEach(std::string_view field, const List& list, bool mayBeEmpty = false) {
        bool ok = mayBeEmpty || !list.empty();
        for (const auto& v : list) ok = ok && static_cast<bool>(v);
        if (!ok) missing(field);
        return *this;
    }

    // Every component of the scene's objects, active or not.
    [[nodiscard]] static std::vector<MissingRef> scene(const Scene& scene);
    // Every component of `root` and its subtree.
    [[nodiscard]] static std::vector<MissingRef> subtree(const GameObject& root, const std::string& sceneName);
    // Checks, and logs one error per missing reference; returns how many.
    static std::size_t logMissing(const Scene& scene);
    static std::size_t logMissing(const GameObject& root, const std::string& sceneName);

private:
    void visit(const GameObject& object);
    void missing(std::string_view field);

    std::string m_scene;
    std::string m_object;
    std::string m_component;
    std::vector<MissingRef> m_missing;
};

} // namespace eng
