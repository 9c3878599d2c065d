#pragma once
// Shared pieces of the animation tests.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Component.h"

namespace animtest {

// Binds the named actions in awake (as game components do) and records each call.
class Recorder final : public eng::Component {
public:
    Recorder(std::vector<std::string>* calls, std::vector<std::string> actions) : m_calls(calls), m_actions(std::move(actions)) {}
    void awake() override {
        for (const auto& a : m_actions) bindAction(a, [this, a] { m_calls->push_back(a); });
    }

private:
    std::vector<std::string>* m_calls;
    std::vector<std::string> m_actions;
};

inline std::size_t count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

// A controller from inline JSON; the test fails if the JSON is not a valid controller.
inline std::shared_ptr<const eng::AnimatorController> controller(const std::string& json) {
    auto r = eng::AnimatorControllerLoader::parseText(json, "inline.json");
    std::string all;
    for (const auto& e : r.errors) all += e + "\n";
    EXPECT_TRUE(r.ok()) << all;
    if (!r.ok()) return nullptr;
    return std::make_shared<const eng::AnimatorController>(std::move(*r.value));
}

} // namespace animtest
