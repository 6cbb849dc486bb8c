// Reading binary unit docs from the element tree of a unit-documentation
// file: documentation elements become @-tags of the item they stand in,
// containers become item lists.

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/document_loading.h"
#include "sourceanalysis/doctags/unit_doc_element_classificator.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/unit_doc_summary_upgrade.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";

using TSource = TqsElementClassification::TSource;

// The value given on the element, else the schema's default. Quiet: not
// every element that is read defines the attribute.
std::string AttributeValue(const TSGML_element& element, const std::string& name) {
    // The test is for presence, so an attribute given with an empty value still wins over the
    // default.
    if (const TSGML_Attribute* attribute = element.FindSpecifiedAttributeQuiet(name)) return attribute->GetValue();
    return element.GetDefaultAttributeValue(name);
}

// Exclude given on the element (not a default) and true.
bool IsExcluded(const TSGML_element& element) {
    const TSGML_Attribute* attribute = element.FindSpecifiedAttributeQuiet("Exclude");
    // A missing attribute, or a value that cannot be read as a boolean, means not excluded.
    return attribute && StrToBooleanDef(attribute->GetValue(), false);
}

// Visits the direct child elements in their order. Sub-items of other kinds fail the cast and are
// skipped, and deeper levels are left to the visitor.
template <class Visit>
void ForEachChildElement(const TSGML_element& element, Visit visit) {
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i))) visit(*child);
}

// The markup of the named child element (depth 1); empty without one.
std::string ChildMarkup(const TSGML_element& element, const std::string& childName) {
    const TSGML_element* child = element.FindSubElement(childName, 1);
    return child ? child->GetSubElementXMLText() : std::string();
}

// Fetches the name or content of a tag from the place its classification points to. The source
// name matters only for an attribute or a child element. Nowhere gives an empty text: as a name
// that is accepted, as content it makes ClassifyAndRead drop the tag.
std::string TagText(const TSGML_element& element, TSource source, const std::string& sourceName) {
    switch (source) {
        case TSource::Attribute: return AttributeValue(element, sourceName);
        case TSource::ChildElement: return ChildMarkup(element, sourceName);
        case TSource::Element: return element.GetSubElementXMLText();
        case TSource::Nowhere: break;
    }
    return {};
}

// The overload goes into the group of its name, made (and the group list
// sorted) when missing.
template <class Group, class Item>
void AddToGroup(TStringList& groups, std::unique_ptr<Item> overload) {
    // Name() is the stored name from the attribute Name. The overridden GetName() of an overload
    // gives Params and would put each signature in a group of its own.
    const std::string name = overload->Name();
    const int index = BisectNameList(&groups, name);
    Group* group = index >= 0 ? ItemAt<Group>(groups, index) : nullptr;
    if (!group) {
        auto made = std::make_unique<Group>();
        made->SetName(name);
        // The list takes ownership below, so the raw pointer is kept for adding the overload.
        group = made.get();
        groups.Add(name, made.release());
        // Sorted at once, because the next overload bisects this list. For methods Paint, Clear,
        // Paint the third call must find the group made by the first, which leaves two groups,
        // Paint with two overloads.
        groups.Sort();
    }
    // Params must already be filled in, since AddOverload sorts by it; ReadOverload has done so by
    // now.
    group->AddOverload(std::move(overload));
}

// Read turns one child element into an owned item, which the list then takes over. A second
// container of the same kind adds to the same list.
template <class Read>
void ReadItems(const TSGML_element& container, TStringList& list, Read read) {
    ForEachChildElement(container, [&](const TSGML_element& child) {
        auto item = read(child);
        // Taken in a statement of its own: inside the Add call the release could be evaluated
        // first and leave item null when its name is asked for.
        const std::string name = item->Name();
        list.Add(name, item.release());
    });
    // One sort after the last child is enough, since nothing searches the list while it is being
    // filled.
    list.Sort();
}
}  // namespace

// ---------------------------------------------------------------- items

void TqsUnitDocItem::ReadFromElement(const TSGML_element& element) {
    ForEachChildElement(element, [this](const TSGML_element& child) { ClassifyAndRead(child); });
}

void TqsUnitDocItem::ClassifyAndRead(const TSGML_element& element) {
    if (IsExcluded(element)) GetOrCreateTags()->AddNewTag(TJavaDocTagType::Hide);
    bool asCollection = false;
    // Classify also sets asCollection, which decides below whether the element is itself one tag
    // or each of its child elements is one.
    const TqsElementClassification* classification = GetElementClassificator().Classify(element.GetName(), asCollection);
    // Elements without a classification are passed over, so they add neither a tag nor an item.
    if (!classification) return;
    if (classification->IsContainer) {
        // The call is virtual: a class or interface fills its member lists, the unit doc its
        // declaration lists, and a plain item does nothing.
        ReadContainer(classification->ContainerKind, element);
        return;
    }
    auto readTag = [this, classification](const TSGML_element& tagElement) {
        auto tag = std::make_unique<TJavaDocTag>(classification->TagType);
        tag->Name = TagText(tagElement, classification->NameFrom, classification->NameSource);
        tag->Content = TagText(tagElement, classification->ContentFrom, classification->ContentSource);
        // A tag with blank content is dropped even when it has a name. The return leaves only the
        // lambda, so the other children of a collection are still read.
        if (IsEmptyTrimmed(tag->Content)) return;
        if (tag->TagType == TJavaDocTagType::Category)
            TracepaneClient().WriteLine("New tag: " + JavaDocTagTypeName(tag->TagType) + " Content: " + tag->Content);
        // The tag list is made only for a tag that is kept, so an item whose documentation is all
        // blank still has null Tags().
        GetOrCreateTags()->AddTag(std::move(tag));
    };
    if (asCollection)
        ForEachChildElement(element, readTag);
    else
        readTag(element);
}

void TqsUnitDocItem::ReadContainer(UnitDocContainerKind, const TSGML_element&) {}

void TqsUnitDocItem::ReadPlainItem(const TSGML_element& element) {
    SetName(AttributeValue(element, "Name"));
    // ReadFromElement looks only at the children, so an Exclude on the item's own element has to
    // be tested here.
    if (IsExcluded(element)) GetOrCreateTags()->AddNewTag(TJavaDocTagType::Hide);
    ReadFromElement(element);
}

void TqsUnitDocItem::ReadSeeAlsoText(const TSGML_element& element) {
    const TSGML_element* seeAlso = element.FindSubElement("SeeAlso", 1);
    SeeAlsoText = seeAlso ? "<Group><Font Points=10>" + seeAlso->GetSubElementXMLText() + "</Font></Group>" : "";
}

std::unique_ptr<TqsUnitDocItem> TqsUnitDocItem::CreateFromElement(const TSGML_element& element) {
    auto item = std::make_unique<TqsUnitDocItem>();
    item->ReadPlainItem(element);
    item->ReadSeeAlsoText(element);
    return item;
}

void TqsUnitDocItem_MethodOrRoutine::ReadOverload(const TSGML_element& element) {
    ReadPlainItem(element);
    ReadSeeAlsoText(element);
    // Set here for AddOverload and FindOverload, which use it as the key of the overload. The
    // stored name stays the plain routine or method name, shared by all overloads of a group.
    Params = element.GetExpandedAttributeValue("Params");
}

std::unique_ptr<TqsUnitDocItem_Routine> TqsUnitDocItem_Routine::CreateFromElement(const TSGML_element& element) {
    auto item = std::make_unique<TqsUnitDocItem_Routine>();
    item->ReadOverload(element);
    return item;
}

std::unique_ptr<TqsUnitDocItem_Method> TqsUnitDocItem_Method::CreateFromElement(const TSGML_element& element) {
    auto item = std::make_unique<TqsUnitDocItem_Method>();
    item->ReadOverload(element);
    return item;
}

// ---------------------------------------------------------------- classes and interfaces

void TqsUnitDoc_ClassOrInterface::ReadContainer(UnitDocContainerKind kind, const TSGML_element& element) {
    switch (kind) {
        case UnitDocContainerKind::Properties:
            ReadItems(element, *properties_, &TqsUnitDocItem::CreateFromElement);
            break;
        case UnitDocContainerKind::Events: ReadItems(element, *events_, &TqsUnitDocItem::CreateFromElement); break;
        case UnitDocContainerKind::Methods:
            ForEachChildElement(element, [this](const TSGML_element& child) {
                // Methods can share a name, so they are collected in groups by name instead of
                // going through ReadItems.
                AddToGroup<TqsUnitDoc_MethodGroup>(*methodGroups_, TqsUnitDocItem_Method::CreateFromElement(child));
            });
            break;
        // Containers of unit-level declarations inside a class or interface are ignored without an
        // error.
        default: break;
    }
}

// ReadFromElement does most of the work: documentation children become tags of the class, and
// containers reach ReadContainer, which fills the member lists. Image, Type and Name come from
// attributes of the class element itself.
std::unique_ptr<TqsUnitDoc_Class> TqsUnitDoc_Class::CreateFromElement(const TSGML_element& element) {
    auto item = std::make_unique<TqsUnitDoc_Class>();
    item->SetName(AttributeValue(element, "Name"));
    TracepaneClient().WriteLine("Enumerating class: " + item->Name());
    if (IsExcluded(element)) item->GetOrCreateTags()->AddNewTag(TJavaDocTagType::Hide);
    item->ReadFromElement(element);
    item->SortMembers();
    item->Image = AttributeValue(element, "Image");
    item->IsComponent = AnsiSameText(AttributeValue(element, "Type"), "Component");
    item->ReadSeeAlsoText(element);
    return item;
}

std::unique_ptr<TqsUnitDoc_Interface> TqsUnitDoc_Interface::CreateFromElement(const TSGML_element& element) {
    auto item = std::make_unique<TqsUnitDoc_Interface>();
    item->SetName(AttributeValue(element, "Name"));
    TracepaneClient().WriteLine("Enumerating interface: " + item->Name());
    // Checked before the members are read, so a nameless interface never gets into the list.
    QS_ASSERT(!item->Name().empty(), kUnit);
    if (IsExcluded(element)) item->GetOrCreateTags()->AddNewTag(TJavaDocTagType::Hide);
    item->ReadFromElement(element);
    item->SortMembers();
    return item;
}

// ---------------------------------------------------------------- unit doc

void TqsBinaryUnitDoc::ReadContainer(UnitDocContainerKind kind, const TSGML_element& element) {
    switch (kind) {
        case UnitDocContainerKind::Classes:
            ReadItems(element, *classes_, &TqsUnitDoc_Class::CreateFromElement);
            break;
        case UnitDocContainerKind::Interfaces:
            ReadItems(element, *interfaces_, &TqsUnitDoc_Interface::CreateFromElement);
            break;
        case UnitDocContainerKind::Routines:
            ForEachChildElement(element, [this](const TSGML_element& child) {
                // Routines are grouped by name like methods, and each child element adds one
                // overload.
                AddToGroup<TqsUnitDoc_RoutineGroup>(*routineGroups_, TqsUnitDocItem_Routine::CreateFromElement(child));
            });
            break;
        case UnitDocContainerKind::Types: ReadItems(element, *types_, &TqsUnitDocItem::CreateFromElement); break;
        case UnitDocContainerKind::Variables:
            ReadItems(element, *variables_, &TqsUnitDocItem::CreateFromElement);
            break;
        case UnitDocContainerKind::Constants:
            ReadItems(element, *constants_, &TqsUnitDocItem::CreateFromElement);
            break;
        case UnitDocContainerKind::Properties:
        case UnitDocContainerKind::Methods:
        case UnitDocContainerKind::Events:
            // These kinds belong inside a class or interface element, where
            // TqsUnitDoc_ClassOrInterface reads them. Directly under the unit doc there is no list
            // that could take them.
            RaiseInternalError("Unhandled case.", "TqsBinaryUnitDoc.E_UnitDocElement");
    }
}

// Loads the element tree, finds the unit-doc element, reads all items from it and splits the
// summaries last if the file does not have them apart. The element tree is freed on return, and
// the caller owns the result.
std::unique_ptr<TqsBinaryUnitDoc> TqsBinaryUnitDoc::Create(const std::string& fileName, const std::string& name) {
    auto unitDoc = std::make_unique<TqsBinaryUnitDoc>();
    unitDoc->SetName(name);
    // A new unit doc starts with true, so this is cleared first. It then stays false when no
    // unit-doc element is found, and the summaries are split in that case too.
    unitDoc->ExplicitSummary = false;
    const std::unique_ptr<TSGML_element> root = LoadRootElementFromFile(fileName, &TheUnitDocDTD());
    // Has to come before the first use of root, which is null when the file did not load.
    AssignedOrAbort(root.get());
    // The root itself may be the unit-doc element, in any letter case; otherwise it is searched
    // for down to depth 2.
    const TSGML_element* unitDocElement =
        root->GetUpperCaseName() == "QSUNITDOC" ? root.get() : root->FindSubElement("QSUnitDoc", 2);
    if (unitDocElement)
        unitDoc->ExplicitSummary = StrToBooleanDef(AttributeValue(*unitDocElement, "ExplicitSummary"), false);
    else
        Logger().LogUserWarning("Unable to find QSUnitDoc top-element");
    // The declarations are read from the unit-doc element, wherever the file
    // put it; without one, from the root.
    unitDoc->ReadFromElement(unitDocElement ? *unitDocElement : *root);
    // The upgrade works on the items already read, so it has to follow ReadFromElement. Setting
    // the flag afterwards records that the summaries are now separate.
    if (!unitDoc->ExplicitSummary) {
        UpgradeSummaries(unitDoc.get());
        unitDoc->ExplicitSummary = true;
    }
    return unitDoc;
}

}  // namespace vessaro
