/*
 * Loads the game content and prints what it holds, from counts and scene names to the first
 * street's waited and raised events; it prints rather than asserts.
 */
#include <gtest/gtest.h>
#include "app/validate/ContentModel.h"
#include "app/validate/StreetEvents.h"
TEST(Dbg, Model) {
    validate::Problems out;
    auto m = validate::LoadContent(GAME_CONTENT_DIR, out);
    printf("docs %zu conv %zu av %zu q %zu eps %zu scenes %zu photo '%s' streets %zu problems %zu\n", m.documents.size(), m.conversations.size(), m.avatars.size(), m.questions.size(), m.episodes.size(), m.scenes.size(), m.photoEndEvent.c_str(), m.streets.size(), out.size());
    for (auto& s : m.scenes) printf("scene %s\n", s.c_str());
    // Guarded because streets[0] needs at least one street.
    if (!m.streets.empty()) { auto w = validate::WaitedBy(*m.streets[0]); auto r = validate::RaisedBy(m, *m.streets[0]); printf("waited %zu raised %zu\n", w.size(), r.size()); for (auto& e: r) printf(" raised %s\n", e.c_str()); }
    // Counts conversations whose key is in the map but whose pointer is null, which the size
    // printed above would hide.
    int nulls=0; for (auto& [k,v]: m.conversations) if(!v) nulls++; printf("null convs %d\n", nulls);
}
