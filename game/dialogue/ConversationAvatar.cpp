/*
 * Places the avatar in a panel and turns a requested mood or name into an animation on its
 * graphic. Active attaches and shows the object, then SetMode picks the face; without a graphic
 * both forms of SetMode do nothing.
 */
#include "game/dialogue/ConversationAvatar.h"

#include <cctype>

namespace game::Conversation {

namespace {

// The casts to unsigned char are needed because the cctype functions are undefined for negative
// values. A string of blanks only becomes empty.
std::string normalised(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])) != 0) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])) != 0) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void ConversationAvatar::awake() {
    if (!MyRect) MyRect = eng::RectTransform::of(gameObject());
}

void ConversationAvatar::Active(eng::RectTransform& parent, const std::string& mode) {
    // Repeats the step in awake, so Active does not depend on awake having run first.
    if (!MyRect) MyRect = eng::RectTransform::of(gameObject());
    eng::RectTransform& rect = *MyRect;
    rect.gameObject().setParent(&parent.gameObject(), false);
    rect.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
    gameObject().setActive(true);
    SetMode(mode);
}

void ConversationAvatar::SetMode(const std::string& name) {
    AvatarGraphic* graphic = AvatarSkeletonGraphic.get();
    if (graphic == nullptr) return;
    const std::string wanted = normalised(name);
    const FaceClass* match = nullptr;
    // The loop runs to the end on purpose: a later face with the same name replaces an earlier
    // one.
    for (const FaceClass& f : Faces) {
        if (normalised(f.AnimName) == wanted) match = &f;
    }
    if (match == nullptr || match->AnimName.empty()) match = &NormalFace;
    (void)graphic->SetAnimation(0, match->AnimName, match->IsLoop);
}

void ConversationAvatar::SetMode(FaceMode mode) {
    AvatarGraphic* graphic = AvatarSkeletonGraphic.get();
    if (graphic == nullptr) return;
    // With no face of this mood the name stays empty, SetAnimation refuses it, and the face
    // already playing goes on.
    std::string anim;
    for (const FaceClass& f : Faces) {
        if (f.Mode == mode) anim = f.AnimName;
    }
    (void)graphic->SetAnimation(0, anim, true);
}

void ConversationAvatar::Deactive() { gameObject().setActive(false); }

void ConversationAvatar::Destroy() { eng::Destroy(gameObject()); }

} // namespace game::Conversation
