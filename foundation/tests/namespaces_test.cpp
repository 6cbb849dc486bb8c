/*
 * Checks the XML namespace registry, which interns URIs, element names and attribute names so that
 * asking again gives the same object, and the mapping that resolves prefixes to namespaces. Many
 * checks therefore compare object identity and not just text. The registry tests that check counts
 * and indexes build their own registry, so numbering starts afresh. The mapping tests draw
 * prefixes from the process-wide registry, which other tests also touch, and so check no counts
 * there.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/namespaces.h"

using namespace vessaro;

namespace {

// The URI that the XML namespace standard reserves for the xml prefix; a new registry already
// holds it at index 0.
const char* const kXML = "http://www.w3.org/XML/1998/namespace";

IntfPtr<TqsXMLNameSpaces> NewRegistry() { return IntfPtr<TqsXMLNameSpaces>(new TqsXMLNameSpaces); }

TEST(XMLNameSpaces, TheXMLNamespaceComesFirstAndTheUnknownOneWhenAskedFor) {
    IntfPtr<TqsXMLNameSpaces> registry = NewRegistry();
    ASSERT_EQ(registry->GetCount(), 1);
    EXPECT_EQ(registry->GetNamespace(0), registry->GetXMLNamespace());
    EXPECT_EQ(registry->GetXMLNamespace()->GetURI(), kXML);
    EXPECT_EQ(registry->GetXMLNamespace()->GetIndex(), 0);

    // This URI gets index 1 and the unknown namespace index 2, because the latter is created only
    // when first requested. A second request returns the same entry instead of adding another.
    EXPECT_EQ(registry->FindOrAddNamespace("urn:a", true)->GetIndex(), 1);
    IntfPtr<IXMLNameSpace> unknown = registry->GetUnknownNamespace();
    EXPECT_EQ(unknown->GetIndex(), 2);
    EXPECT_EQ(unknown->GetURI(), "..Unknown/dummy namespace..");
    EXPECT_EQ(registry->GetUnknownNamespace(), unknown);
    EXPECT_EQ(registry->GetNamespace(2), unknown);
    // With three entries the last valid index is 2; one past it raises instead of returning null.
    EXPECT_THROW(registry->GetNamespace(3), EListError);
}

TEST(XMLNameSpaces, URIsMatchExactlyOrIgnoringCaseAsAsked) {
    IntfPtr<TqsXMLNameSpaces> registry = NewRegistry();
    // The flag asks for an exact match when true and ignores case when false. An entry keeps the
    // spelling it was first added with.
    IntfPtr<IXMLNameSpace> first = registry->FindOrAddNamespace("urn:Case", false);
    EXPECT_EQ(registry->FindOrAddNamespace("URN:CASE", false), first);
    EXPECT_EQ(registry->FindOrAddNamespace("urn:Case", true), first);

    // An exact lookup does not accept "urn:Case", so a second entry differing only in case is
    // added after indexes 0 and 1.
    IntfPtr<IXMLNameSpace> second = registry->FindOrAddNamespace("URN:CASE", true);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetURI(), "URN:CASE");
    EXPECT_EQ(second->GetIndex(), 2);
    EXPECT_EQ(registry->FindOrAddNamespace("URN:CASE", true), second);
    // The first spelling stays the one found ignoring case.
    EXPECT_EQ(registry->FindOrAddNamespace("URN:CASE", false), first);
    EXPECT_EQ(registry->GetCount(), 3);
}

TEST(XMLNameSpaces, RegisteringAURITwiceExactlyRaises) {
    IntfPtr<TqsXMLNameSpaces> registry = NewRegistry();
    registry->FindOrAddNamespace("urn:a", true);
    try {
        // The unused index 5 makes no difference: the URI alone causes the clash. The count
        // checked at the end shows that the refused object was not added.
        registry->Register(IntfPtr<IXMLNameSpace>(new TqsXMLNameSpace("urn:a", 5)));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Namespace : urn:a has already been added.");
    }
    EXPECT_EQ(registry->GetCount(), 2);
}

TEST(XMLNameSpaces, ElementNamesAreInternedExactlyInCreationOrder) {
    // The registry pointer is a temporary released at the end of this statement, so the namespace
    // must stay usable through its own reference.
    IntfPtr<IXMLNameSpace> ns = NewRegistry()->FindOrAddNamespace("urn:elements", true);
    // Finding only looks and creates nothing, which is why "Item" still gets index 0 when it is
    // added next.
    EXPECT_EQ(ns->FindElement("Item"), nullptr);
    IntfPtr<IXMLNamespaceElement> item = ns->FindOrAddElement("Item");
    IntfPtr<IXMLNamespaceElement> lower = ns->FindOrAddElement("item");
    EXPECT_NE(item, lower);
    EXPECT_EQ(ns->FindOrAddElement("Item"), item);
    EXPECT_EQ(ns->FindElement("item"), lower);
    EXPECT_EQ(ns->FindElement("ITEM"), nullptr);
    EXPECT_EQ(item->GetIndex(), 0);
    EXPECT_EQ(lower->GetIndex(), 1);
    EXPECT_EQ(ns->GetElementCount(), 2);
    EXPECT_EQ(ns->GetElement(1), lower);
    EXPECT_EQ(lower->GetLocalName(), "item");
    EXPECT_EQ(lower->GetNamespace(), ns);
}

TEST(XMLNameSpaces, AttributeNamesUnderAnElementOrGlobalToTheNamespace) {
    IntfPtr<IXMLNameSpace> ns = NewRegistry()->FindOrAddNamespace("urn:attributes", true);
    IntfPtr<IXMLNamespaceElement> element = ns->FindOrAddElement("e");

    IntfPtr<IXMLNamespaceAttribute> local = element->FindOrAddAttribute("id");
    EXPECT_EQ(element->FindOrAddAttribute("id"), local);
    // Names are case-sensitive, so this adds a second attribute, and the count below is 2.
    EXPECT_NE(element->FindOrAddAttribute("ID"), local);
    EXPECT_EQ(element->GetAttributeCount(), 2);
    EXPECT_EQ(element->GetAttribute(0), local);
    EXPECT_FALSE(local->IsGlobal());
    EXPECT_EQ(local->GetElement(), element);
    EXPECT_EQ(local->GetNamespace(), ns);

    // Attributes of an element and global ones are kept in separate lists, so the same name "id"
    // gives two objects. The namespace counts only its global attribute, and that one has no
    // element.
    IntfPtr<IXMLNamespaceAttribute> global = ns->FindOrAddAttribute("id");
    EXPECT_NE(global, local);
    EXPECT_EQ(ns->FindOrAddAttribute("id"), global);
    EXPECT_EQ(ns->GetAttributeCount(), 1);
    EXPECT_EQ(ns->GetAttribute(0), global);
    EXPECT_TRUE(global->IsGlobal());
    EXPECT_EQ(global->GetElement(), nullptr);
    EXPECT_EQ(global->GetNamespace(), ns);
    EXPECT_EQ(global->GetLocalName(), "id");
}

TEST(XMLNameSpaces, UserDataIsKeptPerInternedObject) {
    IntfPtr<IXMLNameSpace> ns = NewRegistry()->FindOrAddNamespace("urn:data", true);
    IntfPtr<IXMLNamespaceElement> element = ns->FindOrAddElement("e");
    IntfPtr<IXMLNamespaceAttribute> attribute = element->FindOrAddAttribute("a");
    // Only the addresses of these variables matter. Three distinct ones reveal any mix-up between
    // the namespace, element and attribute slots.
    int schema = 0, type = 0, definition = 0;
    EXPECT_EQ(element->GetUserData(), nullptr);
    ns->SetUserData(&schema);
    element->SetUserData(&type);
    attribute->SetUserData(&definition);
    EXPECT_EQ(ns->GetUserData(), &schema);
    // Looking the names up again must return the interned objects, since newly made ones would
    // have no user data.
    EXPECT_EQ(ns->FindElement("e")->GetUserData(), &type);
    EXPECT_EQ(element->FindOrAddAttribute("a")->GetUserData(), &definition);
}

TEST(XMLNameSpaces, EveryCreatePrefixMakesANewBinding) {
    IntfPtr<TqsXMLNameSpaces> registry = NewRegistry();
    IntfPtr<IXMLNamespacePrefix> p = registry->CreatePrefix("p", "urn:Prefixed");
    // The URI is matched ignoring case, so both bindings share the namespace first spelled
    // "urn:Prefixed". The registry thus holds two entries, the built-in one and this one, while
    // the binding objects differ.
    IntfPtr<IXMLNamespacePrefix> again = registry->CreatePrefix("p", "URN:PREFIXED");
    EXPECT_NE(p, again);
    EXPECT_EQ(p->GetPrefix(), "p");
    EXPECT_EQ(again->GetNamespace(), p->GetNamespace());
    EXPECT_EQ(again->GetNamespaceURI(), "urn:Prefixed");
    EXPECT_EQ(registry->GetCount(), 2);

    // An empty prefix is valid and stands for a default namespace declaration.
    IntfPtr<IXMLNamespacePrefix> fromNamespace = p->GetNamespace()->CreatePrefix("");
    EXPECT_EQ(fromNamespace->GetPrefix(), "");
    EXPECT_EQ(fromNamespace->GetNamespace(), p->GetNamespace());
}

TEST(XMLNameSpaces, TheProcessWideRegistryIsOne) {
    EXPECT_EQ(&GetXMLNamespaces(), &GetXMLNamespaces());
    EXPECT_EQ(GetXMLNamespaces().GetNamespace(0)->GetURI(), kXML);
}

// The test framework builds a new fixture for each test, so every mapping starts empty, while the
// namespaces behind the prefixes live in the shared registry and outlast the test.
class PrefixMapping : public ::testing::Test {
protected:
    IntfPtr<IXMLNamespacePrefix> Prefix(const std::string& prefix, const std::string& uri) {
        return GetXMLNamespaces().CreatePrefix(prefix, uri);
    }
    IntfPtr<IXMLNameSpacePrefixMappingBuilder> mapping_{new TqsXMLNameSpacePrefixMappingBuilder};
};

TEST_F(PrefixMapping, XmlIsBoundWithoutADeclaration) {
    IntfPtr<IXMLNamespacePrefix> xml = mapping_->FindPrefix("xml");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->GetNamespace(), GetXMLNamespaces().GetXMLNamespace());
    EXPECT_EQ(mapping_->FindPrefix("XML"), nullptr);
    EXPECT_EQ(mapping_->FindPrefix("p"), nullptr);
    // Without a default declaration the empty prefix resolves to null, like any undeclared one.
    EXPECT_EQ(mapping_->FindPrefix(""), nullptr);
}

TEST_F(PrefixMapping, TheMostRecentDeclarationWins) {
    IntfPtr<IXMLNamespacePrefix> outer = Prefix("p", "urn:outer");
    IntfPtr<IXMLNamespacePrefix> inner = Prefix("p", "urn:inner");
    IntfPtr<IXMLNamespacePrefix> defaultNs = Prefix("", "urn:default");
    mapping_->Add(outer);
    // Placing the default declaration between the two "p" bindings shows that lookup goes by
    // prefix as well as by recency.
    mapping_->Add(defaultNs);
    mapping_->Add(inner);
    EXPECT_EQ(mapping_->FindPrefix("p"), inner);
    EXPECT_EQ(mapping_->FindPrefix(""), defaultNs);
    EXPECT_EQ(mapping_->FindPrefix("P"), nullptr);
    // Removing hands back the newest binding and uncovers the one it hid, as happens when a nested
    // element's scope ends.
    EXPECT_EQ(mapping_->RemoveLast(), inner);
    EXPECT_EQ(mapping_->FindPrefix("p"), outer);
}

TEST_F(PrefixMapping, InsertFirstIsFoundLastAndTheXmlBindingCanBeShadowed) {
    IntfPtr<IXMLNamespacePrefix> first = Prefix("q", "urn:first");
    IntfPtr<IXMLNamespacePrefix> added = Prefix("q", "urn:added");
    IntfPtr<IXMLNamespacePrefix> xml = Prefix("xml", "urn:not-xml");
    mapping_->Add(added);
    // Although called after Add, this goes to the oldest end, giving the order first, added, xml.
    // Searching from the newest end therefore finds "added" for q.
    mapping_->InsertFirst(first);
    mapping_->Add(xml);
    EXPECT_EQ(mapping_->FindPrefix("q"), added);
    EXPECT_EQ(mapping_->FindPrefix("xml"), xml);
    // The two removals take off xml and then "added", leaving only "first".
    mapping_->RemoveLast();
    mapping_->RemoveLast();
    EXPECT_EQ(mapping_->FindPrefix("q"), first);

    mapping_->Clear();
    EXPECT_EQ(mapping_->FindPrefix("q"), nullptr);
    // The built-in xml binding is not one of the declarations, so clearing removes the shadowing
    // one and the reserved URI is found again.
    EXPECT_EQ(mapping_->FindPrefix("xml")->GetNamespaceURI(), kXML);
}

TEST_F(PrefixMapping, RemovingFromAnEmptyMappingRaises) {
    // Adding and removing one prefix first shows that a mapping emptied by use raises too. The
    // built-in xml binding does not count as something to remove.
    mapping_->Add(Prefix("p", "urn:p"));
    mapping_->RemoveLast();
    try {
        mapping_->RemoveLast();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Unable to Remove Namespace Declaration Prefix from the mapping, because there is none in the "
                  "mapping.");
    }
}

TEST_F(PrefixMapping, NilPrefixObjectsAreAssertionFailures) {
    // Null is refused on insertion by both methods, with an exception that can be caught.
    EXPECT_THROW(mapping_->Add(nullptr), EAssertionFailed);
    EXPECT_THROW(mapping_->InsertFirst(nullptr), EAssertionFailed);
}

}  // namespace
