/*
 * Reads a question with its topics from JSON, each topic pointing to a conversation, and remembers
 * which topics were used. Load goes through a cache by path, lets Parse build and check the data,
 * and then claims the question's ID so that no second file can share it. MakeID derives the topic
 * ids from that ID, and the used marks are stored in UserData under those ids, outside the shared
 * read-only data.
 */
#include "game/dialogue/MultiQuestionData.h"

#include <map>

#include "game/dialogue/ConversationJson.h"
#include "game/frame/UserData.h"

namespace game::MultiQuestion {

namespace {

std::map<std::string, std::shared_ptr<const MultiQuestionData>>& cache() {
    static std::map<std::string, std::shared_ptr<const MultiQuestionData>> c;
    return c;
}

// Question ids already taken, and by which file: two questions sharing an id
// would share their players' "-Used" marks.
std::map<std::string, std::string>& takenIds() {
    static std::map<std::string, std::string> ids;
    return ids;
}

} // namespace

bool MultiQuestionData::Question::Used() const { return UserData::GetBool(id + "-Used", false); }
// Can be const because the mark lives in UserData, not in the object, so it works on the shared
// data handed out by Load.
void MultiQuestionData::Question::SetUsed(bool used) const { UserData::SetBool(id + "-Used", used); }

void MultiQuestionData::MakeID() {
    // With ID "Guard" the second topic becomes "Guard-1" and its mark "Guard-1-Used". The index is
    // part of the key, so reordering topics in the file moves existing marks to other topics.
    for (std::size_t i = 0; i < Questions.size(); ++i) Questions[i].id = ID + "-" + std::to_string(i);
}

bool MultiQuestionData::AnyUsed() const {
    for (const Question& q : Questions) {
        if (q.Used()) return true;
    }
    return false;
}

bool MultiQuestionData::AllUsed() const {
    for (const Question& q : Questions) {
        if (!q.Used()) return false;
    }
    // With no topics this is true, while AnyUsed is false.
    return true;
}

MultiQuestionData MultiQuestionData::Parse(const eng::JsonReader& root) {
    MultiQuestionData data;
    data.Source = root.file();
    if (!root.isObject()) {
        root.fail("must be an object");
        return data;
    }
    Conversation::json::checkFields(root, {"ID", "WithCloseQuestions", "Questions"});
    data.ID = root.str("ID");
    if (root.has("ID") && data.ID.empty()) root.failField("ID", "must not be empty");
    data.WithCloseQuestions = root.optBool("WithCloseQuestions", false);
    const std::vector<eng::JsonReader> topics = root.array("Questions");
    if (root.has("Questions") && topics.empty()) root.failField("Questions", "has no topics: a question needs at least one");
    if (topics.size() > kMostTopics) {
        root.failField("Questions", "has " + std::to_string(topics.size()) + " topics: the question page shows at most " +
                                        std::to_string(kMostTopics) + " beside its \"...\"");
        // Returns before any topic is read, so no conversation is loaded and no ids are made.
        return data;
    }
    for (const eng::JsonReader& t : topics) {
        Question q;
        if (!t.isObject()) {
            t.fail("must be an object with QuestionTitleCode and Data");
            // An empty entry holds the place, so later topics keep the index they have in the
            // file.
            data.Questions.push_back(std::move(q));
            continue;
        }
        Conversation::json::checkFields(t, {"QuestionTitleCode", "Data"});
        q.QuestionTitleCode = t.str("QuestionTitleCode");
        if (t.has("QuestionTitleCode") && q.QuestionTitleCode.empty()) t.failField("QuestionTitleCode", "must not be empty");
        if (!t.has("Data")) {
            t.failField("Data", "is missing: the topic has no conversation to play");
        } else {
            const std::string path = t.str("Data");
            if (!path.empty()) {
                q.Data = Conversation::ConversationData::Load(path);
                if (!q.Data) t.failField("Data", "the conversation '" + path + "' could not be loaded");
            } else {
                t.failField("Data", "must name a conversation (\"conversations/Name\")");
            }
        }
        data.Questions.push_back(std::move(q));
    }
    // Needs the ID and the complete list, because the ids come from the positions.
    data.MakeID();
    return data;
}

eng::AssetResult<MultiQuestionData> MultiQuestionData::ParseText(const std::string& jsonText, const std::string& label) {
    // Works without the cache and the taken ids, so parsing the same text twice raises no clash.
    return eng::Resources::parseText<MultiQuestionData>(jsonText, label, [](const eng::JsonReader& r) { return Parse(r); });
}

std::shared_ptr<const MultiQuestionData> MultiQuestionData::Load(const std::string& resourcePath) {
    auto& c = cache();
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    eng::AssetResult<MultiQuestionData> r =
        eng::Resources::load<MultiQuestionData>(resourcePath, &MultiQuestionData::Parse);
    std::shared_ptr<const MultiQuestionData> made;
    if (r.ok()) {
        // emplace keeps an existing entry, so on a clash it->second names the file that claimed
        // the ID first.
        auto [it, fresh] = takenIds().emplace(r.value->ID, r.value->Source);
        if (!fresh) {
            const std::string problem = r.value->Source + ": field 'ID': '" + r.value->ID + "' is already the id of " + it->second +
                                        ": two questions would share their topics' marks";
            eng::Resources::logErrors({problem});
        } else {
            made = std::make_shared<const MultiQuestionData>(std::move(*r.value));
        }
    }
    // A failure is cached as null too: later calls for this path return null without loading or
    // logging again until ClearCache.
    c[resourcePath] = made;
    return made;
}

void MultiQuestionData::ClearCache() {
    // Both maps must be cleared together. If the taken ids stayed, each question loaded again
    // would clash with its own earlier claim and be refused.
    cache().clear();
    takenIds().clear();
}

} // namespace game::MultiQuestion
