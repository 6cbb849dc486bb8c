/*
 * Exercises the SGML element tree: attribute lookup and defaults, markup writing, searching, path
 * queries, and the creation, insertion, moving and detaching of nodes. The fixture tests work on a
 * schema built afresh for each test, so one may change type flags or schema settings without
 * disturbing another. TE builds elements bound to that schema and E builds untyped ones, and the
 * difference decides which defaults, checks and messages apply. Outcomes are compared as markup
 * through Markup, as exception text through MessageOf, or as joined names.
 */
#include "foundation/documents/document_tree.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// A prepared schema whose root element bears the schema's name; no type
// breaks lines, so written markup is compact.
std::unique_ptr<TSGML_DTD> MakeSchema() {
    auto schema = std::make_unique<TSGML_DTD>(UniqueSchemaName("TreeTest"));
    schema->AddElementType(schema->Name, 1, kContentMixed);
    TSGML_DTD_Element* section = schema->AddElementType("Section", 1, kContentMixed);
    // Title is defined as an attribute here and as an element type below. The path queries depend
    // on this clash to tell an attribute from a child of the same name.
    section->AddAttributeDef("Title", true, kAttributeImplied, "Untitled");
    section->AddAttributeDef("Name", true, kAttributeImplied, "");
    schema->AddElementType("Title", 1, kContentMixed);
    schema->AddElementType("Img", 0, kContentEmpty)->AddAttributeDef("Src", true, kAttributeRequired, "");
    schema->AddElementType("Code", 1, kContentTextOnly);
    schema->Prepare();
    return schema;
}

std::string Markup(TSGML_Item& node) {
    TqsManualXMLWriter writer;
    node.WriteTo(writer);
    return writer.GetText();
}

// Only Exception and its descendants are caught; anything else leaves the helper and fails the
// test. An action that returns normally gives "no exception", so a missing raise shows up as a
// text mismatch.
template <class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

class DocumentTree : public ::testing::Test {
protected:
    std::unique_ptr<TSGML_DTD> schema = MakeSchema();
};

TEST_F(DocumentTree, AttributeValuesFallBackToTheSchemaDefaultOnlyWhereTheyShould) {
    auto section = TE(*schema, "Section", {});
    // Attribute names match without regard to case. The expanded value, like the NoDefault
    // variant, is empty for an unset attribute and does not fall back to "Untitled".
    EXPECT_EQ(section->GetAttributeValue("title"), "Untitled");
    EXPECT_EQ(section->GetAttributeValueNoDefault("Title"), "");
    EXPECT_EQ(section->GetExpandedAttributeValue("Title"), "");
    std::string value;
    // The result tells whether the element itself bears the attribute, while the value is filled
    // in either way, here with the default.
    EXPECT_FALSE(section->GetAttributeValueAndSpecified("Title", value));
    EXPECT_EQ(value, "Untitled");

    // The value is kept as given, entity reference included; only the expanding getter turns &amp;
    // into an ampersand.
    section->SetAttributeValue("TITLE", "Fish &amp; Chips");
    EXPECT_EQ(section->GetAttributeCount(), 1);
    EXPECT_TRUE(section->GetAttributeValueAndSpecified("Title", value));
    EXPECT_EQ(value, "Fish &amp; Chips");
    EXPECT_EQ(section->GetExpandedAttributeValue("Title"), "Fish & Chips");
}

TEST_F(DocumentTree, LookingUpAnAttributeTheTypeDoesNotDefineLogsABugButStillSearches) {
    TRecordingLogger logger;
    LoggerScope scope(logger);
    // Extra is set on the element but not defined for Section, so the value is found and the
    // lookup is logged all the same.
    auto section = TE(*schema, "Section", {{"Extra", "1"}});
    EXPECT_EQ(section->GetAttributeValue("extra"), "1");
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::Bug);
    EXPECT_EQ(logger.entries[0].text, "TSGML_Element.FindSpecifiedAttributeByUpperCaseName");
    EXPECT_EQ(logger.entries[0].context,
              "Trying to find attribute: extra inside element: Section, but this element doesn't have such an "
              "attribute");

    // Neither call adds an entry: an untyped element has no definition to check the name against,
    // and the quiet variant leaves the report out.
    E("Plain", {{"Extra", "1"}})->GetAttributeValue("Other");
    section->GetAttributeValueNoDefaultQuiet("Other");
    EXPECT_EQ(logger.entries.size(), 1u);

    // This single call raises the count from 1 to 3. The removal warning is the later entry, hence
    // index 2.
    section->RemoveAttribute("Missing");
    ASSERT_EQ(logger.entries.size(), 3u);
    EXPECT_EQ(logger.entries[2].kind, LogEntryKind::DevWarning);
    EXPECT_EQ(logger.entries[2].text,
              "Couldn't find attribute 'Missing' which was requested to be removed from the tag: Section");
    EXPECT_EQ(section->GetAttributeCount(), 1);
}

TEST_F(DocumentTree, AttributeErrorsCarryTheirTexts) {
    auto element = E("Plain", {});
    EXPECT_EQ(MessageOf([&] { element->GetAttribute(0); }),
              "Tried to access attribute with index: 0 of element: Plain, but this instance has no explicit "
              "attributes.");
    // A prefix p is named xmlns:p and the empty prefix plain xmlns. Declarations take attribute
    // indexes in the order they were added, but setting a value on one directly raises an error.
    element->AddNamespaceDeclaration(GetXMLNamespaces().CreatePrefix("p", "urn:p"), false);
    element->AddNamespaceDeclaration(GetXMLNamespaces().CreatePrefix("", "urn:d"), true);
    EXPECT_EQ(element->GetAttribute(0)->GetName(), "xmlns:p");
    EXPECT_EQ(element->GetAttribute(0)->GetValue(), "urn:p");
    EXPECT_EQ(element->GetAttribute(1)->GetName(), "xmlns");
    EXPECT_EQ(MessageOf([&] { element->GetAttribute(0)->SetValue("x"); }),
              "Internal error: Cannot directly set the value on a NamespaceDecl attribute.\r\n\r\nContext: "
              "TSGML_NamespaceDeclarationAttribute.SetValue\r\n\r\nPlease notice support if this message is "
              "unexpected.");
}

TEST_F(DocumentTree, IsNamedComparesTheLocalNameIgnoringCase) {
    auto element = E("TITLE", {});
    EXPECT_TRUE(element->IsNamed("Title"));
    EXPECT_TRUE(element->IsNamed("TITLE"));
    // One name is longer and one shorter than the element's, so a comparison of the common prefix
    // alone would fail here.
    EXPECT_FALSE(element->IsNamed("Titles"));
    EXPECT_FALSE(element->IsNamed("Titl"));
}

TEST_F(DocumentTree, EmptyValuedAttributesAreNotWritten) {
    // Title is explicitly set to an empty string. The markup drops it altogether and does not put
    // the schema default in its place.
    auto section = TE(*schema, "Section", {{"Title", ""}, {"Name", "n"}}, T("a"));
    EXPECT_EQ(Markup(*section), "<Section Name=\"n\">a</Section>");
}

TEST_F(DocumentTree, EmptyElementsAreWrittenAsEmptyTagsWhileTheyHaveNoChildren) {
    auto img = TE(*schema, "Img", {});
    EXPECT_EQ(Markup(*img), "<Img/>");
    auto title = TE(*schema, "Title", {});
    EXPECT_EQ(Markup(*title), "<Title></Title>");
    // The flag turns a childless element of any content into an empty tag. It gives way once a
    // child exists: after x is added the start and end tags come back although the flag is still
    // set.
    title->IsEmptyTag = 1;
    EXPECT_EQ(Markup(*title), "<Title/>");
    title->AddSubItem(T("x"));
    EXPECT_EQ(Markup(*title), "<Title>x</Title>");
}

TEST_F(DocumentTree, WritingAnElementLaysItOutByItsTypesBreakFlagsButNeverBesideText) {
    TSGML_DTD_Element* type = schema->MustFindElement("Section");
    type->BreakBeforeStartTag = type->BreakAfterStartTag = type->BreakBeforeEndTag = type->BreakAfterEndTag = 1;
    // Section breaks everywhere but beside its text; the untyped P asks for
    // no break of its own; a comment takes the break pending before it.
    auto root = TE(*schema, schema->Name, {}, TE(*schema, "Section", {}, TE(*schema, "Title", {}, T("t")), T("b")),
                   E("P", {}, T("p"), TE(*schema, "Section", {})), TE(*schema, "Section", {}),
                   std::make_unique<TSGML_Comment>("c"));
    // The first Section breaks after its start tag and indents Title by three spaces, but the text
    // b holds back the break before its end tag. In P the text p does the same for the nested
    // Section's start tag. That Section has no children, so it breaks between its own tags, with
    // the end tag indented one level. Neighbouring breaks, such as after one Section and before
    // the next node, come out as one.
    EXPECT_EQ(root->GetSubElementXMLText(),
              "<Section>\r\n   <Title>t</Title>b</Section>\r\n<P>p<Section>\r\n   </Section>\r\n</P>\r\n<Section>\r\n"
              "</Section>\r\n<!--c-->");
}

TEST(CharacterReference, GivesItsCharacterOnlyForCodesUpTo255) {
    struct Case {
        const char* body;
        bool valid;
        const char* character;
    };
    // 65 and x41 are the same code, 4 * 16 + 1. 255 is the last that passes, while x100 is 256,
    // one too many. An empty body, a lone x and a stray letter after a digit all give false.
    for (const Case& c : {Case{"65", true, "A"}, Case{"x41", true, "A"}, Case{"X41", true, "A"},
                          Case{"255", true, "\xFF"}, Case{"300", false, ""}, Case{"x100", false, ""},
                          Case{"", false, ""}, Case{"x", false, ""}, Case{"6a", false, ""}}) {
        TSGML_CharacterReference reference(c.body);
        std::string text;
        EXPECT_EQ(reference.GetCharacter(text), c.valid) << c.body;
        // For a code that has no character this getter gives an empty string and does not raise.
        EXPECT_EQ(reference.GetCharacterText(), c.character) << c.body;
    }
    EXPECT_EQ(TSGML_CharacterReference("65").GetText(), "&#65;");
}

TEST_F(DocumentTree, TextContentOfATextOnlyTypeResolvesReferences) {
    // The pieces are joined in order: a, the ampersand for amp, B for x42 (4 * 16 + 2 = 66) and
    // the CDATA content unchanged. The comment and the unknown entity add nothing.
    auto code = TE(*schema, "Code", {}, T("a"), std::make_unique<TSGML_EntityReference>("amp"),
                   std::make_unique<TSGML_CharacterReference>("x42"), std::make_unique<TSGML_Comment>("no"),
                   std::make_unique<TSGML_CDataSection>("<c>"), std::make_unique<TSGML_EntityReference>("nope"));
    EXPECT_EQ(code->GetTextContent(), "a&B<c>");
    // A mixed type is treated differently from a text-only one: the result is the first text child
    // alone, without the reference before it or the text after it.
    auto title = TE(*schema, "Title", {}, std::make_unique<TSGML_EntityReference>("amp"), T("first"), T("second"));
    EXPECT_EQ(title->GetTextContent(), "first");
}

TEST_F(DocumentTree, TheRootElementIsTheOneNamedAfterTheSchemaElseTheLastElement) {
    // The document gets a plain pointer to a schema that the fixture owns. As a local it goes out
    // of scope before the fixture does, so the schema outlives it.
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema.get()));
    TSGML_element* container = document->GetContainer();
    container->AddSubItem(E("First", {}));
    container->AddSubItem(std::make_unique<TSGML_Comment>("c"));
    container->AddSubItem(E("Last", {}));
    EXPECT_EQ(document->GetRootElement()->GetName(), "Last");
    // Extraction does not share the fallback to the last element: without a child named after the
    // schema it gives null and takes nothing out.
    EXPECT_EQ(document->ExtractRootElement(), nullptr);

    container->AddSubItem(TE(*schema, schema->Name, {}));
    // A further element behind the named one shows that the name counts before the position.
    container->AddSubItem(E("After", {}));
    TSGML_element* root = document->GetRootElement();
    EXPECT_EQ(root->GetName(), schema->Name);
    std::unique_ptr<TSGML_element> extracted = document->ExtractRootElement();
    EXPECT_EQ(extracted.get(), root);
    EXPECT_EQ(extracted->GetParent(), nullptr);
    // First, the comment, Last and After remain. The extracted root has no parent and now belongs
    // to the caller.
    EXPECT_EQ(container->GetSubItemCount(), 4);
}

TEST_F(DocumentTree, ADocumentWritesDeclarationDocTypeAndTheContainersChildren) {
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(schema.get()));
    document->GetContainer()->AddSubItem(TE(*schema, schema->Name, {}, T("x")));
    document->SetWriteXMLDeclaration(true);
    TqsManualXMLWriter writer;
    document->WriteTo(writer);
    EXPECT_EQ(writer.GetText(), "<?xml version=\"1.0\"?>\r\n<!DOCTYPE " + schema->Name + ">\r\n<" + schema->Name +
                                    ">x</" + schema->Name + ">");
    // With this flag cleared the DOCTYPE line is left out, and the setter below drops the XML
    // declaration, so only the container's children are written.
    schema->ExplicitSchemaName = 0;
    document->SetWriteXMLDeclaration(false);
    writer.Reset();
    document->WriteTo(writer);
    EXPECT_EQ(writer.GetText(), "<" + schema->Name + ">x</" + schema->Name + ">");
}

// Root > A > B > C, with a second B (Name "two") beside the first A.
std::unique_ptr<TSGML_element> NestedTree(const TSGML_DTD& schema) {
    return TE(schema, schema.Name, {},
              TE(schema, "Section", {{"Name", "a"}}, TE(schema, "Section", {{"Name", "b"}}, E("C", {}))),
              TE(schema, "Section", {{"Name", "two"}}));
}

TEST_F(DocumentTree, SearchDepthCountsGenerations) {
    auto root = NestedTree(*schema);
    // C lies three generations below the root, under the Sections a and b, so depth 2 stops just
    // short of it. Here zero and negative depths find nothing.
    for (const auto& [depth, found] : std::vector<std::pair<int, bool>>{{-1, false}, {0, false}, {2, false}, {3, true}})
        EXPECT_EQ(root->FindSubElement("c", depth) != nullptr, found) << depth;

    const TSGML_DTD_Element* section = schema->MustFindElement("Section");
    // In this search depth 0 still covers the direct children: it finds "two" but not b, which
    // lies one generation further down. Attribute values are compared without regard to case.
    EXPECT_EQ(root->FindFirstSpecificSubElement(section, "Name", "B", 0), nullptr);
    EXPECT_EQ(root->FindFirstSpecificSubElement(section, "Name", "TWO", 0)->GetAttributeValue("Name"), "two");
    EXPECT_EQ(root->FindFirstSpecificSubElement(section, "Name", "b", 2)->GetAttributeValue("Name"), "b");

    // For listing, zero and negative depths mean no limit, unlike in the two searches above. Names
    // come in document order, so b stands between a and two because a's descendants are listed
    // before a's next sibling.
    for (const auto& [depth, expected] :
         std::vector<std::pair<int, std::string>>{{1, "a,two,"}, {2, "a,b,two,"}, {0, "a,b,two,"}, {-3, "a,b,two,"}}) {
        TStringList list;
        root->ListAttributeValueOfSubElementsToStrings("section", "Name", list, depth);
        std::string names;
        for (int i = 0; i < list.Count(); ++i) names += list[i] + ",";
        EXPECT_EQ(names, expected) << depth;
    }
}

TEST_F(DocumentTree, ListingSubElementsNeedsATypeTheSchemaKnows) {
    auto root = NestedTree(*schema);
    TStringList list;
    EXPECT_EQ(MessageOf([&] { root->ListAttributeValueOfSubElementsToStrings("Nope", "Name", list, 0); }),
              "TSGML_Element.ListAttributeValueOfSubElementsToStrings:\r\n\r\nAn element named: Nope is not "
              "registrered in the DTD named: " +
                  schema->Name);
    // An untyped element has no schema in which to look the name up, so it fails with a message of
    // its own and not with the one about an unregistered name.
    EXPECT_EQ(MessageOf([&] { E("Plain", {})->ListAttributeValueOfSubElementsToStrings("Nope", "Name", list, 0); }),
              "TSGML_Element.ListAttributeValueOfSubElementsToStrings: \r\n\r\nfStartTag.fDTDElement.DTD should not "
              "be nil!");
}

TEST_F(DocumentTree, QueryTextPaths) {
    auto root =
        TE(*schema, schema->Name, {}, TE(*schema, "Section", {{"Name", "s1"}}, TE(*schema, "Title", {}, T("First"))),
           E("Param", {{"Name", "p"}}, T("param text")),
           E("Deep", {}, E("Deeper", {}, E("Example", {{"Title", "ex"}}, E("Y", {}, T("why"))))));
    auto section = TE(*schema, "Section", {}, TE(*schema, "Title", {}, T("child title")));
    struct Case {
        const char* path;
        const char* expected;
    };
    // A plain name prefers an attribute the type defines, so Section.Title gives the default
    // "Untitled", while # forces the child and gives "First". Param is no attribute of the root
    // and therefore falls through to the child. A leading * searches deeper, finding Example below
    // Deep and Deeper. Paths that match nothing give an empty string and raise no error.
    for (const Case& c : {Case{"Section.Title", "Untitled"}, Case{"Section.#Title", "First"}, Case{"Param@Name", "p"},
                          Case{"Param", "param text"}, Case{"#Param", "param text"}, Case{"*Example@Title", "ex"},
                          Case{"*Example#Y", "why"}, Case{"*Example.Y", "why"}, Case{"*Example", ""},
                          Case{"*Missing@Title", ""}, Case{"Missing@Name", ""}, Case{"@Name", ""}})
        EXPECT_EQ(root->QueryText(c.path), c.expected) << c.path;
    // A name the type defines as attribute reads the attribute, default included.
    EXPECT_EQ(section->QueryText("Title"), "Untitled");
    EXPECT_EQ(section->QueryText("#Title"), "child title");
    // A path that begins with @ gives nothing, even for an attribute the type defines. The empty
    // path gives the markup of the element's children.
    EXPECT_EQ(section->QueryText("@Title"), "");
    EXPECT_EQ(section->QueryText(""), "<Title>child title</Title>");
}

TEST_F(DocumentTree, TakeSubItemsFromMovesEveryNodeAndReparentsElements) {
    auto target = E("Target", {}, T("t"));
    auto source = E("Source", {}, E("A", {}), std::make_unique<TSGML_Comment>("c"), E("B", {}));
    // The result is the number of nodes moved, comments included. They are appended in order
    // behind the text already there, so A, the comment and B land at 1, 2 and 3, which the casts
    // below rely on.
    EXPECT_EQ(target->TakeSubItemsFrom(*source), 3);
    EXPECT_TRUE(source->HasNoSubItems());
    ASSERT_EQ(target->GetSubItemCount(), 4);
    EXPECT_EQ(static_cast<TSGML_element*>(target->GetSubItem(1))->GetParent(), target.get());
    EXPECT_EQ(static_cast<TSGML_element*>(target->GetSubItem(3))->GetName(), "B");
}

TEST_F(DocumentTree, DetachingHandsTheElementToTheCaller) {
    auto parent = E("Parent", {}, T("t"), E("Child", {}));
    auto* child = static_cast<TSGML_element*>(parent->GetSubItem(1));
    // The object stays the same and only its ownership changes, so the raw pointer taken before
    // remains valid for as long as detached lives.
    std::unique_ptr<TSGML_element> detached = child->DetachFromParent();
    EXPECT_EQ(detached.get(), child);
    EXPECT_EQ(detached->GetParent(), nullptr);
    EXPECT_EQ(parent->GetSubItemCount(), 1);
    // A second detach fails because there is no parent any more. Index 1 is out of range below
    // since only the text is left in the parent.
    EXPECT_THROW(detached->DetachFromParent(), EAssertionFailed);
    EXPECT_THROW(parent->RemoveSubItem(1), EListError);
}

TEST_F(DocumentTree, CreatingElementsOfUnknownTypesRaises) {
    auto root = TE(*schema, schema->Name, {});
    // The lookup ignores case, and the new element takes its name in the schema's spelling, Title.
    EXPECT_EQ(root->CreateSubElement("title")->GetName(), "Title");
    // The _First variant inserts in front of the existing children, so Img takes index 0 ahead of
    // the Title made above.
    EXPECT_EQ(root->CreateSubElement_First("Img")->GetParent(), root.get());
    EXPECT_EQ(static_cast<TSGML_element*>(root->GetSubItem(0))->GetName(), "Img");
    EXPECT_EQ(MessageOf([&] { root->CreateSubElement_First("Nope"); }),
              "Internal error: The dtd named: " + schema->Name +
                  "\r\ndoes not contain a tag named: Nope\r\n\r\nContext: TSGML_element.CreateSubElement_First\r\n\r\n"
                  "Please notice support if this message is unexpected.");
    EXPECT_EQ(MessageOf([&] { TSGML_element::CreateFrom(*schema, "Nope", true, {}, {}); }),
              "TSGML_Element.CreateFrom:\r\n\r\nThe dtd named: " + schema->Name +
                  "\r\ndoes not contain a tag named: NopeThis is a probably an internal bug.");
    // Img has empty content, and with false as the third argument the call is refused before an
    // element is made.
    EXPECT_EQ(MessageOf([&] { TSGML_element::CreateFrom(*schema, "Img", false, {}, {}); }),
              "Precondition violated in: TSGML_element.CreateFrom\r\n\r\nEmpty starttag not supported.\r\n\r\n"
              "This is most likely a bug!\r\n\r\nContact support if this event is utterly surprising!");
    // Names and values are parallel lists, paired by index: Src with a.png, Alt with pic. Alt is
    // kept as well, although the type does not define it.
    auto img = TSGML_element::CreateFrom(*schema, "img", true, {"Src", "Alt"}, {"a.png", "pic"});
    EXPECT_EQ(img->GetAttributeCount(), 2);
    EXPECT_EQ(img->GetAttributeValue("src"), "a.png");
}

// Joins each child element's name and its n value, with a space after each, so a P with n 1 gives
// "P1 ". Text and comments are skipped.
std::string ChildNames(const TSGML_element& element) {
    std::string names;
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (auto* child = dynamic_cast<TSGML_element*>(element.GetSubItem(i)))
            names += child->GetName() + child->GetAttributeValueNoDefaultQuiet("n") + " ";
    return names;
}

TEST_F(DocumentTree, SortedInsertionComparesLocalNamesByteWise) {
    auto list = E("List", {}, E("B", {}), T("t"), E("D", {}), E("b", {}));
    // C goes before D, the first element whose name sorts after it. The starting order counts as
    // sorted because capitals have lower byte values than small letters: D is 68 and b is 98.
    list->InsertSortedByName(E("C", {}));
    EXPECT_EQ(ChildNames(*list), "B C D b ");
    // The ignored name is matched without regard to case, so b passes over the leading B. A
    // therefore lands before C and not at the very front.
    list->InsertSortedByNameIgnoring(E("A", {}), "b");
    EXPECT_EQ(ChildNames(*list), "B A C D b ");
    list->InsertSortedByName(E("e", {}));
    EXPECT_EQ(ChildNames(*list), "B A C D b e ");

    auto byValue = E("List", {}, E("P", {{"n", "1"}}), E("P", {{"n", "3"}}), E("Q", {}));
    // Among equal names the value of n decides: 2 goes between 1 and 3, and 9 goes behind 3 but
    // still before Q. The last argument repeats the value the new element bears.
    byValue->InsertSortedByNameAndAttribute(E("P", {{"n", "2"}}), "n", "2");
    byValue->InsertSortedByNameAndAttribute(E("P", {{"n", "9"}}), "n", "9");
    EXPECT_EQ(ChildNames(*byValue), "P1 P2 P3 P9 Q ");
}

TEST_F(DocumentTree, IterationStopsAfterTheChildWhoseCallbackSaysSo) {
    auto list = E("List", {}, T("a"), std::make_unique<TSGML_Comment>("c"), E("X", {}), T("b"), E("Y", {}));
    std::string seen;
    // The comment has no callback but is counted, as is the child that ends the run: a, the
    // comment and X make 3. Without callbacks nothing can stop the run, so all 5 children are
    // counted.
    const int visited = list->IterateSubItems(
        [&](TSGML_element* element, bool& goOn) {
            seen += element->GetName();
            goOn = false;
        },
        [&](TSGML_Data* text, bool&) { seen += text->Text; });
    EXPECT_EQ(seen, "aX");
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(list->IterateSubItems(nullptr, nullptr), 5);
}

}  // namespace
