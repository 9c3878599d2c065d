#pragma once
// A multiple-choice question: the topics a player may ask a character about,
// each played as a conversation. Content keeps each one as a JSON asset
// (resource path "dialogue/questions/Neighbour" is
// content/dialogue/questions/Neighbour.json):
//
// {
//   "ID": "Q_Neighbour",                 the prefix of the topics' ids, unique among questions
//   "WithCloseQuestions": true,          (optional) a last "..." button that leaves
//   "Questions": [
//     { "QuestionTitleCode": "نان",      the button's text key (looked up, then shaped)
//       "Data": "conversations/Neighbour_Bread" }   the conversation the topic plays
//   ]
// }
//
// Loading checks the whole file: a missing or empty ID, an ID another loaded
// question already has, no topics or more than the page shows, a topic without
// a conversation or with one that cannot be loaded, an empty label. Every problem names the file and the
// field; a question with problems is not loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationData.h"

namespace game::MultiQuestion {

struct MultiQuestionData final {
    // The question page has room for six buttons, and the "..." button may take one.
    static constexpr std::size_t kMostTopics = 5;

    struct Question final {
        std::string id; // set by MakeID
        std::string QuestionTitleCode;
        std::shared_ptr<const Conversation::ConversationData> Data;

        // Remembered per player under id + "-Used".
        [[nodiscard]] bool Used() const;
        void SetUsed(bool used) const;
    };

    std::string Source = "(question built in code)";
    std::string ID;
    std::vector<Question> Questions;
    bool WithCloseQuestions = false;

    // Each topic's id is ID + "-" + its index, so the persisted marks follow the topic order.
    void MakeID();
    [[nodiscard]] bool AllUsed() const;
    [[nodiscard]] bool AnyUsed() const;

    // Parsed once and shared; null (errors logged) when missing or bad.
    [[nodiscard]] static std::shared_ptr<const MultiQuestionData> Load(const std::string& resourcePath);
    [[nodiscard]] static eng::AssetResult<MultiQuestionData> ParseText(const std::string& jsonText, const std::string& label);
    [[nodiscard]] static MultiQuestionData Parse(const eng::JsonReader& root);
    // Forgets the loaded questions and the ids they took.
    static void ClearCache();
};

} // namespace game::MultiQuestion
