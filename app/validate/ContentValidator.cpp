/*
 * Runs the whole check of a content folder: loads it into one model, passes that model to each
 * check in turn and gathers problems and warnings in a report.
 */
#include "app/validate/ContentValidator.h"

#include "app/validate/Checks.h"
#include "app/validate/ContentModel.h"
#include "engine/core/Log.h"

namespace validate {

namespace {

// The loaders' messages become the report's problems; on the console they would be said twice.
class QuietConsole final {
public:
    // The old setting is read before it is changed, so the destructor can restore it.
    QuietConsole() : m_echo(eng::Log::echo()) { eng::Log::setEcho(false); }
    ~QuietConsole() { eng::Log::setEcho(m_echo); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    bool m_echo;
};

} // namespace

ContentValidator::Report ContentValidator::run() const {
    const QuietConsole quiet;
    Report report;
    const ContentModel model = LoadContent(m_dir, report.problems);
    report.assets = model.documents.size();
    report.unowned = model.unowned;
    // LoadContent has already reported the missing folder; the checks would only add noise.
    if (model.root.empty() || !std::filesystem::is_directory(model.root)) return report;
    for (auto check : {CheckReferences, CheckEvents, CheckCast, CheckScenes, CheckMedia, CheckTasks, CheckGlyphs, CheckReach}) {
        check(model, report.problems);
    }
    CheckHalfSpaces(model, report.warnings);
    return report;
}

} // namespace validate
