/*
 * Keeps one figure crossing at a time: update steps the crossing and, in the frame it ends, calls
 * next, which picks a figure, hides the rest and places it at its start without a pause.
 */
#include "game/story/street/Story_Passers.h"

#include "engine/core/Time.h"

namespace game {

void Story_Passers::SetPasser() {
    Passers.clear();
    for (const auto& g : Passerssss) Passers.push_back(Passer{g, g, 4.0f, 1.0f});
}

eng::GameObject* Story_Passers::figure() {
    const int i = crossing.currentPasser;
    // Covers both the -1 held before the first pick and an empty list; update then does nothing.
    if (i < 0 || i >= static_cast<int>(Passers.size())) return nullptr;
    Passer& p = Passers[static_cast<std::size_t>(i)];
    return p._trasnform ? p._trasnform.get() : p.obj.get();
}

void Story_Passers::start() { next(); }

void Story_Passers::next() {
    if (Passers.empty()) return;
    crossing.currentPasser = crossing.nextIndex(static_cast<int>(Passers.size()));
    for (std::size_t i = 0; i < Passers.size(); ++i) {
        if (Passers[i].obj) Passers[i].obj->setActive(static_cast<int>(i) == crossing.currentPasser);
    }
    const Passer& p = Passers[static_cast<std::size_t>(crossing.currentPasser)];
    if (eng::GameObject* f = figure()) crossing.begin(*f, Left, Right, p._walkSpeed, p.NormalRight);
}

void Story_Passers::update() {
    eng::GameObject* f = figure();
    if (f == nullptr) return;
    if (crossing.step(*f, eng::Time::deltaTime())) next();
}

} // namespace game
