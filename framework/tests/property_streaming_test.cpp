/*
 * Writes typed property sets as XML, reads such XML back into sets, and checks both directions.
 * Write wraps the output of WriteTypedPropertiesAsXML in a Properties element; Read puts that
 * string inside a PropertyStreamDoc root, parses it against StreamSchema and hands the Properties
 * element to ReadTypedPropertiesFromXML. A string from Write can therefore go straight into Read,
 * which is how the round trip works. The tests share the schema, while a parsed document belongs
 * to the fixture of one test.
 */
#include "framework/properties/property_streaming.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/typed_properties.h"

using namespace vessaro;

namespace {

// A project-like document: a Properties element holding Property elements.
TSGML_DTD& StreamSchema() {
    // Built on the first call and kept until the process ends, so the references handed out stay
    // valid across tests. The element types are added before Prepare runs.
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("PropertyStreamDoc");
        s->AddElementType("PropertyStreamDoc", 1, kContentElementChoice)
            ->SetAllowedSubElementsEx({"Properties"}, false);
        s->AddElementType("Properties", 1, kContentElementChoice)
            ->SetAllowedSubElementsEx({"Property", "Other"}, false);
        // Name is implied, so a Property element without it still parses; the nameless element in
        // the reading test depends on that.
        s->AddElementType("Property", 0, kContentMixed)->AddAttributeDef("Name", true, kAttributeImplied, "");
        s->AddElementType("Other", 0, kContentMixed)->AddAttributeDef("Name", true, kAttributeImplied, "");
        s->Prepare();
        return s;
    }();
    return *schema;
}

class PropertyStreaming : public ::testing::Test {
protected:
    void SetUp() override { RegisterMarkupParser(); }

    // The set written inside a Properties element.
    static std::string Write(IQ4XTypedProperties& properties, bool includeEmpty, bool escapeAttributes = false) {
        TqsManualXMLWriter writer;
        // WriteTypedPropertiesAsXML refuses a writer that does not escape text, so this has to
        // come before the call. Attribute escaping is left to the caller because both settings are
        // allowed.
        writer.SetEscapeText(true);
        writer.SetEscapeAttributes(escapeAttributes);
        writer.WriteStartTag("Properties", true, true);
        WriteTypedPropertiesAsXML(&properties, "Property", &writer, includeEmpty);
        writer.WriteEndTag("Properties", false, true);
        return writer.GetText();
    }

    // Reads the Property elements of a Properties element into the set.
    void Read(const std::string& propertiesXml, IQ4XTypedProperties& properties, const std::string& elementName) {
        document = LoadDocumentFromString("<PropertyStreamDoc>" + propertiesXml + "</PropertyStreamDoc>",
                                          &StreamSchema());
        const TSGML_element* root = document->GetRootElement();
        // ASSERT_TRUE returns from Read alone, so after a failure here the calling test carries on
        // with an unfilled set.
        ASSERT_TRUE(root);
        ReadTypedPropertiesFromXML(root->FindSubElement("Properties", 1), elementName, &properties);
    }

    static IntfPtr<IQ4XPropertyClass> Define(IQ4XPropertyClasses& classes, const std::string& name,
                                             const std::string& defaultValue) {
        IntfPtr<IQ4XPropertyClass> definition = classes.Add();
        definition->SetName(name);
        definition->SetDefaultValue(defaultValue);
        return definition;
    }

    IntfPtr<IqsQ4RMLDocument> document;
};

TEST_F(PropertyStreaming, WritesOnePropertyALineWithEscapedText) {
    IntfPtr<IQ4XPropertyClasses> classes(new TqsPropertyClasses);
    Define(*classes, "HelpFile", "");
    Define(*classes, "Title", "Untitled");
    Define(*classes, "Empty", "");
    const IntfPtr<IQ4XTypedProperties> properties = classes->CreateTypedProperties(nullptr);
    // Title is left unset, yet its default Untitled appears below: the writer takes the value a
    // property reads as, not just one that was set. Empty reads as empty and is dropped unless
    // includeEmpty is true.
    properties->SetValueByName("HelpFile", "a<b & \"c\" > d", false);

    EXPECT_EQ(Write(*properties, false),
              "<Properties>\r\n"
              "   <Property Name=\"HelpFile\">a&lt;b &amp; \"c\" > d</Property>\r\n"
              "   <Property Name=\"Title\">Untitled</Property>\r\n"
              "</Properties>");
    EXPECT_EQ(Write(*properties, true),
              "<Properties>\r\n"
              "   <Property Name=\"HelpFile\">a&lt;b &amp; \"c\" > d</Property>\r\n"
              "   <Property Name=\"Title\">Untitled</Property>\r\n"
              "   <Property Name=\"Empty\"></Property>\r\n"
              "</Properties>");
}

TEST_F(PropertyStreaming, PropertySetsRoundTripWithTheExactOutput) {
    const IntfPtr<IQ4XTypedProperties> written(new TqsTypedProperties);
    // Values that careless escaping or trimming would damage. The text &amp; has to be written as
    // &amp;amp; so that it comes back as five characters and not as a single &. Lines keeps its
    // outer blanks and its CR LF. The UTF-8 literal is split before the e, since \x9Fe would be
    // read as one longer hex escape.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Plain", "C:\\Help\\out.hlp"},
        {"Markup", "<b>bold</b> & more"},
        {"Entities", "&amp; &lt; stay text"},
        {"Quotes", "it's \"quoted\""},
        {"Utf8", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"Empty", ""},
        {"Lines", "  two\r\nlines \t"},
        {"Odd \"name\" & <more>", "v"},
    };
    for (const auto& [name, value] : values) written->SetValueByName(name, value, true);
    // The odd name must come back intact in both modes, even when the writer is not told to escape
    // attributes.
    for (const bool escapeAttributes : {false, true}) {
        const std::string first = Write(*written, true, escapeAttributes);
        const IntfPtr<IQ4XTypedProperties> read(new TqsTypedProperties);
        Read(first, *read, "Property");
        ASSERT_EQ(read->GetCount(), static_cast<int>(values.size()));
        for (int i = 0; i < read->GetCount(); ++i) {
            EXPECT_EQ(read->GetItem(i)->GetName(), values[i].first) << escapeAttributes;
            EXPECT_EQ(read->GetItem(i)->GetValue(), values[i].second) << values[i].first;
        }
        EXPECT_EQ(Write(*read, true, escapeAttributes), first);
    }
}

TEST_F(PropertyStreaming, ReadsMatchingElementsIntoDefinedAndNewProperties) {
    IntfPtr<IQ4XPropertyClasses> classes(new TqsPropertyClasses);
    Define(*classes, "Output", "out");
    const IntfPtr<IQ4XTypedProperties> properties = classes->CreateTypedProperties(nullptr);
    // Taken before reading, to show that the existing property object is updated and not replaced.
    const IntfPtr<IQ4XTypedProperty> output = properties->GetItem(0);

    // PROPERTY and property both match, and output finds Output, so letter case does not matter.
    // Other is skipped, Extra is added without a definition, and the nameless element becomes a
    // property with an empty name: one defined plus two new makes three.
    Read("<Properties>"
         "<PROPERTY Name=\"output\">C:\\Help</PROPERTY>"
         "<Other Name=\"Skipped\">x</Other>"
         "<property Name=\"Extra\">a &amp; b</property>"
         "<Property>no name</Property>"
         "</Properties>",
         *properties, "Property");

    EXPECT_EQ(output->GetValue(), "C:\\Help");
    EXPECT_EQ(output->GetChangeCount(), 2);
    ASSERT_EQ(properties->GetCount(), 3);
    EXPECT_EQ(properties->GetItem(1)->GetName(), "Extra");
    EXPECT_EQ(properties->GetItem(1)->GetValue(), "a & b");
    EXPECT_FALSE(properties->GetItem(1)->GetPropertyClass());
    EXPECT_EQ(properties->GetItem(2)->GetName(), "");
    EXPECT_EQ(properties->GetItem(2)->GetValue(), "no name");
}

TEST_F(PropertyStreaming, MissingArgumentsAndAnUnescapedWriterAreRefused) {
    const IntfPtr<IQ4XTypedProperties> properties(new TqsTypedProperties);
    TSGML_element element(StreamSchema().MustFindElement("Properties")->InternedName);
    TqsManualXMLWriter writer;
    EXPECT_THROW(ReadTypedPropertiesFromXML(nullptr, "Property", properties.get()), EAssertionFailed);
    EXPECT_THROW(ReadTypedPropertiesFromXML(&element, "Property", nullptr), EAssertionFailed);
    EXPECT_THROW(WriteTypedPropertiesAsXML(nullptr, "Property", &writer, true), EAssertionFailed);
    writer.SetEscapeText(true);
    EXPECT_THROW(WriteTypedPropertiesAsXML(properties.get(), "Property", nullptr, true), EAssertionFailed);
    // The set and the writer are both given here, so the refusal comes from text escaping being
    // off.
    writer.SetEscapeText(false);
    EXPECT_THROW(WriteTypedPropertiesAsXML(properties.get(), "Property", &writer, true), EAssertionFailed);
}

}  // namespace
