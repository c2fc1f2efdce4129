/*
 * Checks resource lookup: binary resources read whole by number, language tags as four upper-case
 * hex digits, and lookups that follow whatever root SetResourceRoot last set.
 */
#include "platform/app/resources.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(Resources, BinaryResourcesByIdAreReadWhole)
{
    const auto bytes = LoadBinaryResource(9100);
    ASSERT_TRUE(bytes.has_value());
    // The explicit length of 7 keeps the embedded zero byte, which a plain C string would end at.
    EXPECT_EQ(*bytes, std::string("KRV\x00\x01\x02\xff", 7));
    EXPECT_FALSE(LoadBinaryResource(9101).has_value());
}

TEST(Resources, LanguageTagsAreFourUpperCaseHexDigits)
{
    EXPECT_EQ(LanguageTag(kLanguageFrench), "040C");
    EXPECT_EQ(LanguageTag(kLanguageEnglish), "0409");
    EXPECT_EQ(LanguageTag(kLanguageRussian), "0419");
}

TEST(Resources, AnotherRootIsUsedForLookups)
{
    // The trailing slash is dropped from the stored root.
    SetResourceRoot("/elsewhere/");
    EXPECT_EQ(ResourceRoot(), "/elsewhere");
    EXPECT_FALSE(LoadBinaryResource(9100).has_value());
    EXPECT_FALSE(FindResourceLang(ResourceKind::Dialog, 9001, kLanguageFrench).has_value());
    // The root is put back so later tests find resources again.
    SetResourceRoot("/korvane");
    EXPECT_TRUE(FindResourceLang(ResourceKind::Dialog, 9001, kLanguageEnglish).has_value());
}

}  // namespace
}  // namespace plat
