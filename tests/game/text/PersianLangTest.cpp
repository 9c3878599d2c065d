/*
 * Runs the PersianLang component in a headless world: GetText takes UTF-8 or UTF-16 text and
 * returns joined presentation forms in visual order. The static Instance points at the component
 * as soon as it is added and reads null once its object is destroyed and the world has stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/HeadlessWorld.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"

namespace {

class PersianLangTest : public ::testing::Test {
protected:
    eng::testing::HeadlessWorld m_world;
};

TEST_F(PersianLangTest, InstanceShapesUtf8TextForDisplay) {
    PersianLang& p = m_world.create("Persian").addComponent<PersianLang>();
    EXPECT_EQ(PersianLang::Instance.get(), &p);
    m_world.step();
    ASSERT_TRUE(p.convertor.has_value());
    // سلام ۱۲
    const std::string in = utf::toUtf8(u"\u0633\u0644\u0627\u0645 \u06F1\u06F2");
    // Lam and alef merge into one ligature, FEFC, so four letters give three glyphs. The digits
    // move to the front but keep their own order.
    EXPECT_EQ(PersianLang::Instance->GetText(in), utf::toUtf8(u"\u06F1\u06F2 \uFEE1\uFEFC\uFEB3"));
    EXPECT_EQ(PersianLang::Instance->GetText(std::string()), "");
}

TEST_F(PersianLangTest, IllFormedUtf8ShowsReplacementCharacters) {
    PersianLang& p = m_world.create("Persian").addComponent<PersianLang>();
    m_world.step();
    EXPECT_EQ(p.GetText(std::string("\xd8\xa8\xff")), utf::toUtf8(u"\uFFFD\uFE8F"));
}

TEST_F(PersianLangTest, CallBeforeStartStillShapes) {
    PersianLang& p = m_world.create("Persian").addComponent<PersianLang>();
    EXPECT_EQ(p.GetText(std::u16string_view(u"\u0644\u0627")), u"\uFEFB");
}

TEST_F(PersianLangTest, InstanceReadsNullOnceDestroyed) {
    eng::GameObject& go = m_world.create("Persian");
    go.addComponent<PersianLang>();
    m_world.step();
    eng::Destroy(go);
    m_world.step();
    EXPECT_FALSE(PersianLang::Instance);
}

} // namespace
