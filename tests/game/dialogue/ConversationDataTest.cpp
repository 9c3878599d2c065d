// Conversation and cast assets: the game's own files load clean, and every
// kind of broken file is refused with a message naming the file and field.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/dialogue/ConversationData.h"

namespace dialogue_test {
namespace {

using game::Conversation::ConversationAvatarTemplate;
using game::Conversation::ConversationData;
using game::Conversation::VisionAlign;

TEST(ConversationAssets, TheTutorialConversationsLoadWithTheirCast) {
    for (const char* tip : {"Tip01", "Tip02", "Tip03", "Tip04", "Tip05"}) {
        SCOPED_TRACE(tip);
        auto r = ConversationData::LoadAsset(std::string("conversations/") + tip);
        // The first error is read for the failure text, and the check for an empty list keeps
        // front() from being called on nothing.
        ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        const ConversationData& d = *r.value;
        EXPECT_GE(d.Dialogues.size(), 3u);
        // Loading succeeded already; running the checks again on the finished object must find
        // nothing either.
        EXPECT_TRUE(d.Validate().empty());
        for (const auto& a : d.Avatars) {
            // Stops here on a null entry, because the next line reads through it.
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->Look.has_value()) << a->CharacterName << " is drawn";
        }
        // The seller always speaks from the right, everyone else from the left.
        for (const auto& l : d.Dialogues) {
            // The side is tied to the speaker's name, not to its place in the cast: the index is
            // looked up in this conversation's own list, where the seller may stand anywhere.
            const bool seller = d.Avatars[static_cast<std::size_t>(l.AvatarIndex)]->CharacterName == "Seller";
            EXPECT_EQ(l.Vision, seller ? VisionAlign::Right : VisionAlign::Left) << l.DialogueID;
        }
    }
}

TEST(ConversationAssets, EveryCastMemberLoads) {
    for (const char* who : {"Seller", "Farid", "Customer01", "Customer02", "Customer03", "Customer04"}) {
        SCOPED_TRACE(who);
        auto t = ConversationAvatarTemplate::Load(std::string("dialogue/avatars/") + who);
        ASSERT_NE(t, nullptr);
        // The name inside the file must equal the file's own name.
        EXPECT_EQ(t->CharacterName, who);
        EXPECT_GE(t->Faces.size(), 5u);
    }
}

// One broken document and what its refusal must say. The pointers do not own their text: they
// refer to literals or to the namespace-scope strings below, which live until the program ends.
struct BadCase {
    const char* name;
    const char* json;
    const char* field;   // the field the message must name
    const char* problem; // and a piece of what it says
};

class MalformedConversation : public ::testing::TestWithParam<BadCase> {};

// A fragment to be put inside braces, not a document in itself. The cast has one member, so 0 is
// the one valid speaker index.
constexpr const char* kSeller = R"("Avatars": ["dialogue/avatars/Seller"])";

TEST_P(MalformedConversation, IsRefusedNamingFileFieldAndProblem) {
    const BadCase& c = GetParam();
    eng::Log::Capture log;
    // The text comes from memory; the path is there for the messages to quote.
    auto r = ConversationData::ParseText(c.json, "conversations/Broken.json");
    EXPECT_FALSE(r.ok());
    // Fatal, because the failure text at the end reads the first error.
    ASSERT_FALSE(r.errors.empty());
    bool found = false;
    // Every message must name the file, but it is enough that one names the field and the problem
    // together. A broken document may thus raise further errors without failing the case.
    for (const auto& e : r.errors) {
        EXPECT_NE(e.find("conversations/Broken.json"), std::string::npos) << e;
        found = found || (e.find(c.field) != std::string::npos && e.find(c.problem) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected '" << c.field << "' / '" << c.problem << "' in: " << r.errors.front();
}

// Wraps the body with the seller's cast: doc(X) gives {"Avatars": [...], X}. The comma is already
// in place, so the body must hold at least one member.
std::string doc(const std::string& body) { return "{" + std::string(kSeller) + ", " + body + "}"; }

// The first line is valid and the second points at member 1 of a cast of one, so the message must
// say Dialogues[1]; entries are counted from zero.
const std::string kOutside = doc(R"("Dialogues": [ {"AvatarIndex": 0, "DialogueID": "سلام", "Vision": "Right"},
                                                  {"AvatarIndex": 1, "DialogueID": "خداحافظ", "Vision": "Left"} ])");
const std::string kNegative = doc(R"("Dialogues": [ {"AvatarIndex": -1, "DialogueID": "سلام", "Vision": "Right"} ])");
const std::string kSide = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Middle"} ])");
const std::string kNoSide = doc(R"("Dialogues": [ {"DialogueID": "سلام"} ])");
const std::string kNoText = doc(R"("Dialogues": [ {"Vision": "Right"} ])");
const std::string kEmptyText = doc(R"("Dialogues": [ {"DialogueID": "", "Vision": "Right"} ])");
// An ordinary literal, since the byte escapes would not be processed inside a raw string. The text
// is refused because dialogue must be stored in logical order.
const std::string kShaped = doc("\"Dialogues\": [ {\"DialogueID\": \"\xEF\xBB\xBB\xEF\xBB\xA3\xEF\xBA\xB3\", \"Vision\": \"Right\"} ]");
// Vision itself is present and valid, so what is left to report is the unknown name beside it.
const std::string kTypo = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "Visoin": "Left"} ])");
const std::string kColour = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "TextColor": "red"} ])");
// The 2 breaks the 0..1 range, while the other two channels sit on its ends.
const std::string kColourRange = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "TextColor": [1, 2, 0]} ])");
const std::string kMood = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "FaceMode": "Happy"} ])");
// The right number in the wrong type: quoted text is not accepted as an index.
const std::string kIndexType = doc(R"("Dialogues": [ {"AvatarIndex": "0", "DialogueID": "سلام", "Vision": "Right"} ])");
// This path stays below the content folder but leads to no file; the next one climbs out of the
// folder. The two are told apart by their messages.
const std::string kClipMissing = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "AudioClip": {"file": "audio/voices/none.wav", "length": 1}} ])");
const std::string kClipEscapes = doc(R"("Dialogues": [ {"DialogueID": "سلام", "Vision": "Right", "AudioClip": {"file": "../secret.wav"}} ])");
// The flag promises a start sound that the document does not give, so the error falls on
// StartSound and not on the flag.
const std::string kNoStartSound = doc(R"("IsStartWithCustomSound": true, "Dialogues": [])");
// Assembled by hand, because doc would add a comma with nothing after it. Dialogues is left out
// altogether, which is a different case from an empty list.
const std::string kNoLines = std::string("{") + kSeller + "}";

// The names become test suffixes, so they must be unique and free of blanks and punctuation. The
// last two cases write their own Avatars, since the fault lies in that list.
INSTANTIATE_TEST_SUITE_P(
    Conversation, MalformedConversation,
    ::testing::Values(
        BadCase{"NotJson", "{ \"Avatars\": [", "", ""},
        BadCase{"NotAnObject", "[1, 2]", "(root)", "must be an object"},
        BadCase{"SpeakerOutsideTheCast", kOutside.c_str(), "Dialogues[1].AvatarIndex", "outside the cast (1 member)"},
        BadCase{"NegativeSpeaker", kNegative.c_str(), "Dialogues[0].AvatarIndex", "outside the cast"},
        BadCase{"UnknownSide", kSide.c_str(), "Dialogues[0].Vision", "'Middle' is not a panel"},
        BadCase{"MissingSide", kNoSide.c_str(), "Dialogues[0].Vision", "missing"},
        BadCase{"MissingText", kNoText.c_str(), "Dialogues[0].DialogueID", "missing"},
        BadCase{"EmptyText", kEmptyText.c_str(), "Dialogues[0].DialogueID", "is empty"},
        BadCase{"AlreadyShapedText", kShaped.c_str(), "Dialogues[0].DialogueID", "logical order"},
        BadCase{"MisspeltField", kTypo.c_str(), "Dialogues[0].Visoin", "is not a field"},
        BadCase{"ColourName", kColour.c_str(), "Dialogues[0].TextColor", "#RRGGBB"},
        BadCase{"ColourOutOfRange", kColourRange.c_str(), "Dialogues[0].TextColor", "0..1"},
        BadCase{"UnknownMood", kMood.c_str(), "Dialogues[0].FaceMode", "'Happy' is not a face mode"},
        BadCase{"IndexAsText", kIndexType.c_str(), "Dialogues[0].AvatarIndex", ""},
        BadCase{"VoiceFileMissing", kClipMissing.c_str(), "Dialogues[0].AudioClip.file", "does not exist"},
        BadCase{"VoiceFileOutsideContent", kClipEscapes.c_str(), "Dialogues[0].AudioClip.file", "below the content folder"},
        BadCase{"StartSoundFlagWithoutSound", kNoStartSound.c_str(), "StartSound", "is needed"},
        BadCase{"NoLinesField", kNoLines.c_str(), "Dialogues", "missing"},
        BadCase{"CastMemberMissing", R"({"Avatars": ["dialogue/avatars/Nobody"], "Dialogues": []})", "Avatars[0]",
                "could not be loaded"},
        BadCase{"CastMemberNotAPath", R"({"Avatars": [3], "Dialogues": []})", "Avatars[0]", "resource path"}),
    [](const auto& p) { return std::string(p.param.name); });

// Index 5 lies far outside the cast of one and would be refused as in the cases above, but
// WithoutAvatar lifts the check. The index is kept as written, and fields left out take their
// defaults.
TEST(ConversationAssets, ALineWithoutASpeakerMayNameAnyIndex) {
    eng::Log::Capture log;
    auto r = ConversationData::ParseText(
        doc(R"("Dialogues": [ {"AvatarIndex": 5, "WithoutAvatar": true, "DialogueID": "راوی", "Vision": "Left"} ])"), "x.json");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    EXPECT_EQ(r.value->Dialogues[0].AvatarIndex, 5);
    EXPECT_TRUE(r.value->Dialogues[0].IsAudible) << "lines are audible unless authored otherwise";
    EXPECT_EQ(r.value->Dialogues[0].TextColor, eng::Color::white());
}

// Two faults in one file, and both must be reported: parsing goes on past the bad face and reaches
// the bad hair style.
TEST(ConversationAssets, ACastMemberWithAnUnknownFaceIsRefused) {
    eng::Log::Capture log;
    auto r = eng::Resources::parseJson(
        R"({"CharacterName": "X", "NormalFace": {"AnimName": "grin"}, "Look": {"Style": "Mohawk"}})", "dialogue/avatars/X.json");
    // The text is sound JSON; what is wrong is its content, which is judged in the parse below.
    ASSERT_TRUE(r.value);
    auto errs = std::make_shared<std::vector<std::string>>();
    // The reader adds its complaints to this shared list, which is why the parsed template can be
    // thrown away.
    eng::JsonReader reader("dialogue/avatars/X.json", &*r.value, "", errs);
    (void)ConversationAvatarTemplate::Parse(reader);
    // Fatal, because the next lines index both entries. They come in the order NormalFace, then
    // Look.
    ASSERT_EQ(errs->size(), 2u);
    EXPECT_NE((*errs)[0].find("NormalFace.AnimName': 'grin' is not a face animation"), std::string::npos) << (*errs)[0];
    EXPECT_NE((*errs)[1].find("Look.Style': 'Mohawk' is not a hair style"), std::string::npos) << (*errs)[1];
}

} // namespace
} // namespace dialogue_test
