/*
 * Turns a cast member's JSON into an immutable template and builds live avatars from it. Load
 * looks in a cache keyed by resource path and, on a miss, runs Parse through the resource loader.
 * Parse reports bad fields on the reader and carries on, so one pass can gather several errors.
 * Instantiate then copies the template's values into a new child object, leaving the shared
 * template untouched.
 */
#include "game/dialogue/ConversationAvatarTemplate.h"

#include <map>

#include "engine/ui/RectTransform.h"
#include "game/dialogue/AvatarAnimations.h"
#include "game/dialogue/ConversationAvatar.h"
#include "game/dialogue/ConversationJson.h"

namespace game::Conversation {

namespace {

// Holds null pointers as well as templates: a null entry marks a path whose file failed to load,
// which differs from a path not yet tried.
std::map<std::string, std::shared_ptr<const ConversationAvatarTemplate>>& cache() {
    static std::map<std::string, std::shared_ptr<const ConversationAvatarTemplate>> c;
    return c;
}

ConversationAvatarTemplate::Face parseFace(const eng::JsonReader& r) {
    json::checkFields(r, {"Mode", "AnimName", "IsLoop"});
    ConversationAvatarTemplate::Face f;
    const std::string mode = r.optStr("Mode", "Normal");
    // An unknown mode is reported and f.Mode keeps its default, so the remaining fields are still
    // read.
    if (auto m = ParseFaceMode(mode)) {
        f.Mode = *m;
    } else {
        r.failField("Mode", "'" + mode + "' is not a face mode (Normal, Angry, Sad, Fear, Smile)");
    }
    f.AnimName = r.str("AnimName");
    // The has test keeps a missing name from being reported as an unknown animation. The message
    // lists the accepted names, with a comma before each one but the first.
    if (r.has("AnimName") && !AvatarAnimations::Has(f.AnimName)) {
        std::string known;
        for (const auto& n : AvatarAnimations::Names()) known += (known.empty() ? "" : ", ") + n;
        r.failField("AnimName", "'" + f.AnimName + "' is not a face animation (" + known + ")");
    }
    f.IsLoop = r.optBool("IsLoop", true);
    return f;
}

std::optional<AvatarLook::HairStyle> parseStyle(const std::string& s) {
    using S = AvatarLook::HairStyle;
    if (s == "Short") return S::Short;
    if (s == "Long") return S::Long;
    if (s == "Bald") return S::Bald;
    if (s == "Headscarf") return S::Headscarf;
    if (s == "Cap") return S::Cap;
    return std::nullopt;
}

} // namespace

// Fields the JSON leaves out keep their value from base, so a look needs to name only what
// differs. An unknown Style is reported and base's style stays.
AvatarLook ConversationAvatarTemplate::ParseLook(const eng::JsonReader& r, const AvatarLook& base) {
    json::checkFields(r, {"Backdrop", "Skin", "Hair", "Iris", "Shirt", "Accent", "Lips", "Style", "Moustache", "Goatee",
                          "Glasses", "Apron", "GreyHair"});
    AvatarLook l = base;
    l.Backdrop = json::color(r, "Backdrop", l.Backdrop);
    l.Skin = json::color(r, "Skin", l.Skin);
    l.Hair = json::color(r, "Hair", l.Hair);
    l.Iris = json::color(r, "Iris", l.Iris);
    l.Shirt = json::color(r, "Shirt", l.Shirt);
    l.Accent = json::color(r, "Accent", l.Accent);
    l.Lips = json::color(r, "Lips", l.Lips);
    if (r.has("Style")) {
        const std::string style = r.str("Style");
        if (auto s = parseStyle(style)) {
            l.Style = *s;
        } else {
            r.failField("Style", "'" + style + "' is not a hair style (Short, Long, Bald, Headscarf, Cap)");
        }
    }
    l.Moustache = r.optBool("Moustache", l.Moustache);
    l.Goatee = r.optBool("Goatee", l.Goatee);
    l.Glasses = r.optBool("Glasses", l.Glasses);
    l.Apron = r.optBool("Apron", l.Apron);
    l.GreyHair = r.optBool("GreyHair", l.GreyHair);
    return l;
}

ConversationAvatarTemplate ConversationAvatarTemplate::Parse(const eng::JsonReader& root) {
    ConversationAvatarTemplate t;
    t.Source = root.file();
    if (!root.isObject()) {
        root.fail("must be an object");
        // Nothing below can be read from a non-object, so the template goes back with only Source
        // set.
        return t;
    }
    json::checkFields(root, {"CharacterName", "DisplayName", "TextColor", "NormalFace", "Faces", "Look"});
    t.CharacterName = root.str("CharacterName");
    if (root.has("CharacterName") && t.CharacterName.empty()) root.failField("CharacterName", "is empty");
    t.DisplayName = root.optStr("DisplayName");
    t.TextColor = json::color(root, "TextColor", eng::Color::white());
    const eng::JsonReader normal = root.child("NormalFace");
    if (normal.isObject()) {
        t.NormalFace = parseFace(normal);
    } else if (normal.exists()) {
        normal.fail("must be a face record");
    }
    // Entries that are not objects are reported and skipped, so with [face, 5, face] Faces ends up
    // with two elements.
    for (const eng::JsonReader& f : root.optionalArray("Faces")) {
        if (!f.isObject()) {
            f.fail("must be a face record");
            continue;
        }
        t.Faces.push_back(parseFace(f));
    }
    const eng::JsonReader look = root.optionalChild("Look");
    // Without a Look object t.Look stays unset, and Instantiate then adds no graphic; an empty
    // object still sets it.
    if (look.exists()) {
        if (look.isObject()) {
            t.Look = ParseLook(look);
        } else {
            look.fail("must be an object");
        }
    }
    return t;
}

// Returns null when the file is bad. The error texts are appended to errors, if given, only by the
// call that read the file; later calls get the cached null and no texts.
std::shared_ptr<const ConversationAvatarTemplate> ConversationAvatarTemplate::Load(const std::string& resourcePath,
                                                                                   std::vector<std::string>* errors) {
    auto& c = cache();
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    auto r = eng::Resources::load<ConversationAvatarTemplate>(resourcePath, &ConversationAvatarTemplate::Parse);
    std::shared_ptr<const ConversationAvatarTemplate> made;
    if (r.ok()) {
        made = std::make_shared<const ConversationAvatarTemplate>(std::move(*r.value));
    } else if (errors != nullptr) {
        errors->insert(errors->end(), r.errors.begin(), r.errors.end());
    }
    // A bad file is remembered too, so it is reported once rather than on every conversation.
    c[resourcePath] = made;
    return made;
}

// Templates still held by callers live on through their shared pointers; the next Load of any path
// reads its file again.
void ConversationAvatarTemplate::ClearCache() { cache().clear(); }

// The new object belongs to parent's hierarchy and is returned inactive, so it stays hidden until
// activated.
ConversationAvatar& ConversationAvatarTemplate::Instantiate(eng::GameObject& parent) const {
    eng::GameObject& g = parent.createChild(CharacterName.empty() ? std::string("Avatar") : CharacterName);
    g.setActive(false);
    eng::RectTransform& rect = eng::RectTransform::of(g);
    rect.stretch();
    auto& avatar = g.addComponent<ConversationAvatar>();
    avatar.CharacterName = CharacterName;
    avatar.DisplayName = DisplayName;
    avatar.MyRect = rect;
    avatar.TextColor = TextColor;
    // The face's Object reference is left empty, as templates carry no scene object.
    avatar.NormalFace = ConversationAvatar::FaceClass{NormalFace.Mode, nullptr, NormalFace.AnimName, NormalFace.IsLoop};
    for (const Face& f : Faces) avatar.Faces.push_back(ConversationAvatar::FaceClass{f.Mode, nullptr, f.AnimName, f.IsLoop});
    if (Look) {
        auto& graphic = g.addComponent<AvatarGraphic>();
        graphic.look = *Look;
        // The face is only a picture here, so it must not catch pointer hits meant for the panel.
        graphic.setRaycastTarget(false);
        avatar.AvatarSkeletonGraphic = graphic;
    }
    return avatar;
}

} // namespace game::Conversation
