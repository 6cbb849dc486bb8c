// Building element types from a schema document, and reading schema
// documentation. Element names of the schema vocabulary compare by their
// upper-case form, so their letter case does not matter.

#include <set>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_element_sets.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1SGML_DTD";

// Visits direct children only, in file order; the cast gives nil for nodes that are not elements,
// such as text, and these are skipped. A return inside a visitor ends that one call and not the
// loop, so the callers below use it to go on to the next child.
template <class Visit>
void ForEachChildElement(const TSGML_element& element, Visit visit) {
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i))) visit(*child);
}

// A name that is not in the list gives a negative index and leaves the list as it is.
void RemoveName(TStringList& list, const std::string& name) {
    const int index = list.IndexOf(name);
    if (index >= 0) list.Delete(index);
}

}  // namespace

// Makes a type for each child element, adds it to the schema and then fills it from that child.
// Prepare comes last, when all the types are added and loaded.
void TSGML_DTD::LoadElementTypes(const TSGML_element& elementTypes, IqsElementSetProvider& elementSets) {
    std::set<std::string> read;
    ForEachChildElement(elementTypes, [&](const TSGML_element& child) {
        const std::string name = child.GetAttributeValue("Name");
        // The set holds upper-case names, so "Para" and "PARA" count as one name. A repeat is only
        // warned about: its type is still made, added and loaded.
        if (!read.insert(AnsiUpperCase(name)).second)
            Logger().LogUserWarning("Tried to create two elements with the same name: " + name +
                                    " in defining a DTD named: " + Name + ".");
        auto* type = new TSGML_DTD_Element(this, name);
        AddElementTypeObject(type);
        type->LoadFromElement(child, elementSets);
    });
    Prepare();
}

// Children are handled in file order and each content child overwrites ContentKind, so with both
// Empty and Mixed present the later one decides. Children of other names are passed over without a
// warning.
void TSGML_DTD_Element::LoadFromElement(const TSGML_element& element, IqsElementSetProvider& elementSets) {
    IsCollection = StrToBooleanDef(element.GetAttributeValue("IsCollection"), false);
    IsRootCandidate = StrToBooleanDef(element.GetAttributeValue("IsRootCandidate"), false);
    // These three are the same for every type read here; the schema element is not asked for them.
    BlocksImplicitEnd = 1;
    BreakBeforeStartTag = 1;
    BreakAfterEndTag = 1;
    ForEachChildElement(element, [&](const TSGML_element& child) {
        const std::string kind = child.GetUpperCaseName();
        if (kind == "EMPTY") {
            ContentKind = kContentEmpty;
        } else if (kind == "ANY") {
            ContentKind = kContentAny;
            NamespaceWildcard = ParseNamespaceWildcard(child.GetAttributeValue("namespace"), kWildcardAny);
        } else if (kind == "CDATA") {
            ContentKind = kContentCData;
        } else if (kind == "DOC") {
            if (const TSGML_element* summary = child.FindSubElement("Summary", 3))
                Summary = summary->GetSubElementXMLText();
        } else if (kind == "DISPLAYNAMES") {
            ReadDisplayNames(child);
        } else if (kind == "ATTDEFS") {
            ReadAttributeDefs(child);
        } else if (kind == "MIXED") {
            ContentKind = kContentMixed;
            ReadContentModel(child, elementSets);
        } else if (kind == "CHOICE") {
            ContentKind = kContentElementChoice;
            ReadContentModel(child, elementSets);
        }
    });
    // Names were appended in the order of the content model, set by set, so they are sorted once
    // after all children are read. The list is nil when there was no Mixed or Choice child.
    if (AllowedSubElements) AllowedSubElements->Sort();
}

void TSGML_DTD_Element::ReadDisplayNames(const TSGML_element& element) {
    ForEachChildElement(element, [&](const TSGML_element& child) {
        const std::string kind = child.GetUpperCaseName();
        if (kind == "ATTREF")
            AddDisplayNameAttRef(child.GetAttributeValue("Name"));
        else if (kind == "ELEMENTREF")
            AddDisplayNameElementRef(child.GetAttributeValue("Name"));
        else
            Logger().LogDevWarning("Unhandled element type: " + child.GetName() + " as DisplayNames element.");
    });
}

void TSGML_DTD_Element::ReadAttributeDefs(const TSGML_element& element) {
    ForEachChildElement(element, [&](const TSGML_element& child) {
        if (child.GetUpperCaseName() != "ATTDEF") {
            Logger().LogUserWarning("Expected to find AttDef element, but found: " + child.GetName());
            return;
        }
        const std::string defaultValue = child.GetAttributeValue("Default");
        std::uint8_t state = kAttributeDefault;
        // Required is tested first: Required true with Default "x" gives the required state,
        // though "x" is still handed to the definition. Without Required, "x" gives the default
        // state, and a missing or empty Default the implied one.
        if (StrToBooleanDef(child.GetAttributeValue("Required"), false))
            state = kAttributeRequired;
        else if (defaultValue.empty())
            state = kAttributeImplied;
        auto* definition = new TSGML_DTD_ElementAttribute(child.GetAttributeValue("Name"), true, state, defaultValue);
        // Each child element of the enumeration adds a value, whatever its own name. Without an
        // enumeration, Values is not created here.
        if (const TSGML_element* enumeration = child.FindSubElement("Enumeration", 2)) {
            definition->IsFreeText = 0;
            definition->Values = std::make_unique<TStringList>();
            ForEachChildElement(*enumeration, [&](const TSGML_element& item) {
                definition->Values->Add(item.GetAttributeValue("Name"));
            });
        }
        AddAttributeDefObject(definition);
    });
}

// Builds the list of allowed names step by step in file order, so an exclusion acts on what was
// gathered before it: including a and b, then excluding a, leaves b, but a later set that holds a
// brings it back.
void TSGML_DTD_Element::ReadContentModel(const TSGML_element& element, IqsElementSetProvider& elementSets) {
    if (!AllowedSubElements) AllowedSubElements = std::make_unique<TStringList>();
    // A second model replaces the names of the first instead of adding to them. The test looks at
    // the names, so an earlier model that gave none causes no warning.
    if (AllowedSubElements->Count() > 0) {
        const std::string warning = "Content model for element: " + Name + " defined twice.";
        Logger().LogUserWarning(warning);
        TracepaneClient().WriteLine(warning);
        AllowedSubElements->Clear();
    }
    ForEachChildElement(element, [&](const TSGML_element& child) {
        const std::string kind = child.GetUpperCaseName();
        if (kind == "INCLUDEELEMENT") {
            AllowedSubElements->Add(child.GetAttributeValue("Name"));
        } else if (kind == "INCLUDESET") {
            const std::string setName = child.GetAttributeValue("Name");
            // The list belongs to the provider, so its names are copied one by one; an unknown set
            // gives nil and adds nothing.
            if (const TStringList* names = elementSets.GetElementSet(setName))
                for (int i = 0; i < names->Count(); ++i) AllowedSubElements->Add((*names)[i]);
            // The first wildcard found stays: after a set with 1, a set with 2 changes nothing. An
            // Any child, in contrast, overwrites whatever is there.
            if (NamespaceWildcard == kWildcardNone)
                NamespaceWildcard = elementSets.GetElementSetWildcard(setName, kWildcardNone);
        } else if (kind == "EXCLUDEELEMENT") {
            RemoveName(*AllowedSubElements, child.GetAttributeValue("Name"));
        } else if (kind == "ANY") {
            NamespaceWildcard = ParseNamespaceWildcard(child.GetAttributeValue("namespace"), kWildcardAny);
        }
    });
}

// Adds summaries to types and attributes that already exist and creates none, so the element types
// must be loaded first. Names unknown to this schema are skipped, and a type or attribute without
// a Summary element keeps the text it had.
void TSGML_DTD::LoadDocumentation(IqsQ4RMLDocument* document) {
    QS_ASSERT(document, kUnit);
    const TSGML_element* root = document->GetRootElement();
    if (!root) return;
    const TSGML_element* elementTypes = root->FindSubElement("ElementTypes", 3);
    if (!elementTypes) return;
    ForEachChildElement(*elementTypes, [&](const TSGML_element& child) {
        TSGML_DTD_Element* type = FindElementType(child.GetAttributeValue("Name"));
        if (!type) return;
        if (const TSGML_element* summary = child.FindSubElement("Summary", 3))
            type->Summary = summary->GetSubElementXMLText();
        const TSGML_element* attributeDefs = child.FindSubElement("AttDefs", 2);
        if (!attributeDefs) return;
        ForEachChildElement(*attributeDefs, [&](const TSGML_element& attributeElement) {
            const std::string name = attributeElement.GetAttributeValue("Name");
            TSGML_DTD_ElementAttribute* definition = type->FindAttributeDef(name);
            if (!definition) return;
            const TSGML_element* summary = attributeElement.FindSubElement("Summary", 3);
            if (!summary) return;
            definition->Summary = summary->GetSubElementXMLText();
            if (!definition->Summary.empty())
                TracepaneClient().WriteLine("AttName: " + name + " Desc: " + definition->Summary);
        });
    });
}

}  // namespace vessaro
