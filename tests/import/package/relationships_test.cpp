/*
 * Checks that IsCustomXmlRelationship accepts the custom XML type in both vocabularies and refuses
 * the other types tried, among them the similarly named customXmlProps.
 */
#include "import/package/relationships.h"

#include <gtest/gtest.h>

namespace flt::imp {
namespace {

TEST(RelationshipKindsTest, CustomXmlInBothVocabulariesOnly) {
    using vocab::RelationshipType;
    EXPECT_TRUE(IsCustomXmlRelationship(RelationshipType::customXml));
    EXPECT_TRUE(IsCustomXmlRelationship(RelationshipType::s_customXml));
    EXPECT_FALSE(IsCustomXmlRelationship(RelationshipType::customXmlProps));
    EXPECT_FALSE(IsCustomXmlRelationship(RelationshipType::image));
    EXPECT_FALSE(IsCustomXmlRelationship(RelationshipType::unknown));
}

}  // namespace
}  // namespace flt::imp
