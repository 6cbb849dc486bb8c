// The start-tag parser as a table: names, quoted and unquoted values, the
// empty-element form, and texts that do not parse.

#include <gtest/gtest.h>

#include "editors/xml/start_tag_parser.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"

namespace vessaro {
namespace {

struct TagCase {
    const char* text;
    bool parses;
    const char* name;
    const char* attributes;  // "name=value;" in order
    bool emptyElementTag;
};

std::string AttributesOf(const TSGML_element& element) {
    std::string text;
    for (int i = 0; i < element.GetAttributeCount(); ++i)
        text += element.GetAttribute(i)->GetName() + "=" + element.GetAttribute(i)->GetValue() + ";";
    return text;
}

TEST(StartTagParser, ParsesOneStartTag) {
    const TagCase cases[] = {
        {"<Topic>", true, "Topic", "", false},
        {"<Topic ID=\"a b\" Title='it''s'>", false, "", "", false},  // '' is no escape: "s'" is left over
        {"<Topic ID=\"a b\" Title='x \"y\"'>", true, "Topic", "ID=a b;Title=x \"y\";", false},
        {"<Topic ID=abc.1>", true, "Topic", "ID=abc.1;", false},  // unquoted name characters
        {"<Topic\r\n\tID = \"a\" />", true, "Topic", "ID=a;", true},
        {"<HR/>", true, "HR", "", true},
        {"<Topic ID=<x>", false, "", "", false},  // an unquoted value starting with "<"
        {"<Topic ID>", false, "", "", false},     // "=" expected
        {"<Topic ID=\"open>", false, "", "", false},
        {"< Topic>", false, "", "", false},
        {"<Topic \"x\">", false, "", "", false},
    };
    TSGML_DTD& schema = TheHelpSourceDTD();
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.text);
        TqsStartTagParser parser;
        const std::unique_ptr<TSGML_element> element = parser.Parse(c.text, schema.Namespace.get());
        EXPECT_EQ(element != nullptr, c.parses);
        if (!element) continue;
        EXPECT_EQ(element->GetName(), c.name);
        EXPECT_EQ(AttributesOf(*element), c.attributes);
        EXPECT_EQ(element->GetSubItemCount(), c.emptyElementTag ? 0 : 1);
        EXPECT_EQ(element->IsEmptyTag != 0, c.emptyElementTag);
    }
}

}  // namespace
}  // namespace vessaro
