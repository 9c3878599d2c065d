/*
 * Checks that the scene names used by the streets and the episode database are in the scene
 * catalogue, and that each stage set a custom scene names is a loaded document. One lambda does
 * the name lookup for all of them and reports the file and field it was given.
 */
#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/frame/SceneEnum.h"

namespace validate {

void CheckScenes(const ContentModel& model, Problems& out) {
    auto check = [&](const std::string& scene, const std::string& file, const std::string& field) {
        // An empty name passes here, so a caller that needs a scene must say so itself, as the
        // additive jobs do; that way an empty one gives a single problem.
        if (scene.empty() || model.scenes.count(scene) != 0) return;
        out.add(file, field, "no scene '" + scene + "' in the scene catalogue");
    };
    for (const auto& street : model.streets) {
        const std::string file = StreetFile(*street);
        for (std::size_t i = 0; i < street->Points.size(); ++i) {
            const auto& jobs = street->Points[i].Jobs;
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                if (jobs[j].Kind != game::StoryStreetData::JobKind::Additive) continue;
                const std::string field = Index(Index("Points", i) + ".Jobs", j) + ".Scene";
                if (jobs[j].Scene.empty()) out.add(file, field, "an additive job needs a scene");
                check(jobs[j].Scene, file, field);
            }
        }
        for (std::size_t i = 0; i < street->CustomScenes.size(); ++i) {
            const auto& cs = street->CustomScenes[i];
            check(cs.Scene, file, Index("CustomScenes", i) + ".Scene");
            // The stage set's own fields are checked where it is built, as a scene of its own.
            if (!cs.Stage.empty() && model.documents.count(ContentModel::fileOf(cs.Stage)) == 0)
                out.add(file, Index("CustomScenes", i) + ".Stage", "no stage set '" + cs.Stage + "' (content/" + ContentModel::fileOf(cs.Stage) + ")");
        }
    }
    for (std::size_t i = 0; i < model.database.size(); ++i) {
        // The database holds the scene as an enum value, so it is turned back into its name before
        // the lookup.
        check(game::EnumName(model.database[i].Scene), model.databaseFile, Index("Episodes", i) + ".Scene");
    }
}

} // namespace validate
