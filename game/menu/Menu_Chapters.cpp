#include "game/menu/Menu_Chapters.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoryReplay.h"
#include "game/story/progress/StoryData.h"

namespace game {

namespace {
// The opening film's scene: it plays the film of the episode on show, then opens the street.
constexpr const char* kStartFilmScene = "Story_E01_StartCinematic";
} // namespace

std::vector<int> Menu_Chapters::DoneEpisodes() const {
    std::vector<int> done;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (StoryData::IsEpisodeDone(SaveName, Rows[i].Episode)) done.push_back(static_cast<int>(i));
    return done;
}

void Menu_Chapters::Refresh() { _openButton->setActive(!DoneEpisodes().empty()); }

void Menu_Chapters::Active() {
    const std::vector<int> done = DoneEpisodes();
    for (const Row& r : Rows) r.Obj->setActive(false);
    // The done ones stacked from the top, without gaps for those not done yet.
    for (std::size_t k = 0; k < done.size(); ++k) {
        const Row& r = Rows[static_cast<std::size_t>(done[k])];
        r.Obj->setActive(true);
        eng::RectTransform& rt = eng::RectTransform::of(*r.Obj);
        rt.setAnchoredPosition({rt.anchoredPosition().x, FirstRowY - RowStep * static_cast<float>(k)});
    }
    const Row* first = done.empty() ? nullptr : &Rows[static_cast<std::size_t>(done.front())];
    _scope->first = first != nullptr ? first->Obj->getComponent<eng::Selectable>() : nullptr;
    _obj->setActive(true);
}

void Menu_Chapters::Deactive() { _obj->setActive(false); }

void Menu_Chapters::OnRowClick(int index) {
    if (index < 0 || index >= static_cast<int>(Rows.size())) return;
    const Row& row = Rows[static_cast<std::size_t>(index)];
    // Only what the page lists can be replayed: a row of an episode not done is no way past the story.
    if (!StoryData::IsEpisodeDone(SaveName, row.Episode)) {
        eng::Log::warning("chapters: episode " + row.Episode + " is not done yet; it is not replayed");
        return;
    }
    StoryReplay::Begin(SaveName, index);
    Deactive();
    if (row.StartFilm) {
        Scenes::LoadScene(kStartFilmScene);
        return;
    }
    MainManager* mm = MainManager::Instance.get();
    if (mm == nullptr) {
        eng::Log::error("chapters: there is no main manager to open the street; the replay is given up");
        StoryReplay::End(SaveName);
        return;
    }
    mm->CurrentStoryEpisode = 0;
    mm->PlayStory();
}

} // namespace game
