/*
 * Maps element names of unit documentation to rules saying how to read them, using two constant
 * tables. On first use each table row becomes a classification object that the classificator owns,
 * while two sorted lists index those objects, one by element name and one by collection name. A
 * look-up tries the element names first and reports whether the name matched as a collection.
 * Callers get a shared read-only instance and borrowed pointers.
 */
#include "sourceanalysis/doctags/unit_doc_element_classificator.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";

using TSource = TqsElementClassification::TSource;
using T = TJavaDocTagType;

// One row per tag element. The source strings name an attribute or child element and stay empty
// when the source is Nowhere or the element itself.
struct TDocumentationRow {
    const char* element;
    const char* collection;
    TJavaDocTagType type;
    TSource nameFrom;
    const char* nameSource;
    TSource contentFrom;
    const char* contentSource;
};

// For example, Params holds Param elements; each takes its tag name from the attribute Name and
// its content from the child Desc. A collection must not share its name with an element or
// container, since Classify would then stop at that one and never reach the collection.
const TDocumentationRow kDocumentationRows[] = {
    {"Summary", "", T::Summary, TSource::Nowhere, "", TSource::Element, ""},
    {"Desc", "", T::Desc, TSource::Nowhere, "", TSource::Element, ""},
    {"Param", "Params", T::Param, TSource::Attribute, "Name", TSource::ChildElement, "Desc"},
    {"Author", "Authors", T::Author, TSource::Nowhere, "", TSource::Element, ""},
    {"CatRef", "CatRefs", T::Category, TSource::Nowhere, "", TSource::Element, ""},
    {"Deprecated", "", T::Deprecated, TSource::Nowhere, "", TSource::Element, ""},
    {"Returns", "", T::Result, TSource::Nowhere, "", TSource::Element, ""},
    {"Exception", "Exceptions", T::Exception, TSource::Attribute, "Name", TSource::ChildElement, "Desc"},
    {"EnumItem", "Enumeration", T::Enum, TSource::Attribute, "Name", TSource::ChildElement, "Desc"},
    {"Bug", "Bugs", T::Bug, TSource::Nowhere, "", TSource::Element, ""},
    {"Todo", "Todos", T::Todo, TSource::Nowhere, "", TSource::Element, ""},
    {"Example", "Examples", T::Example, TSource::ChildElement, "Title", TSource::ChildElement, "Body"},
    {"SeeAlso", "Links", T::SeeAlso, TSource::Nowhere, "", TSource::Element, ""},
    {"Precondition", "Preconditions", T::Precondition, TSource::Nowhere, "", TSource::ChildElement, "Body"},
    {"Postcondition", "Postconditions", T::Postcondition, TSource::Nowhere, "", TSource::ChildElement, "Body"},
    {"CPP", "", T::CPP, TSource::Nowhere, "", TSource::Element, ""},
};

struct TContainerRow {
    const char* element;
    UnitDocContainerKind kind;
};

// These names go into the same list as the documentation elements, so they must differ from those
// as well.
const TContainerRow kContainerRows[] = {
    {"Classes", UnitDocContainerKind::Classes},       {"Interfaces", UnitDocContainerKind::Interfaces},
    {"Properties", UnitDocContainerKind::Properties}, {"Methods", UnitDocContainerKind::Methods},
    {"Events", UnitDocContainerKind::Events},         {"Routines", UnitDocContainerKind::Routines},
    {"Types", UnitDocContainerKind::Types},           {"Variables", UnitDocContainerKind::Variables},
    {"Constants", UnitDocContainerKind::Constants},
};
}  // namespace

// IsContainer and ContainerKind keep their defaults, so the kind reads as Classes here and means
// nothing.
std::unique_ptr<TqsElementClassification> TqsElementClassification::Documentation(
    std::string elementName, TJavaDocTagType tagType, std::string collectionName, TSource nameFrom,
    std::string nameSource, TSource contentFrom, std::string contentSource) {
    auto classification = std::make_unique<TqsElementClassification>();
    classification->ElementName = std::move(elementName);
    classification->TagType = tagType;
    classification->CollectionName = std::move(collectionName);
    classification->NameFrom = nameFrom;
    classification->NameSource = std::move(nameSource);
    classification->ContentFrom = contentFrom;
    classification->ContentSource = std::move(contentSource);
    return classification;
}

// The tag fields keep their defaults, among them UntaggedText and a content source of Element. A
// reader therefore has to check IsContainer before using either group of fields.
std::unique_ptr<TqsElementClassification> TqsElementClassification::Container(std::string elementName,
                                                                              UnitDocContainerKind kind) {
    auto classification = std::make_unique<TqsElementClassification>();
    classification->IsContainer = true;
    classification->ElementName = std::move(elementName);
    classification->ContainerKind = kind;
    return classification;
}

TqsElementClassificator::TqsElementClassificator() {
    // Both lists are sorted while still empty, because Classify uses Find, which relies on sorted
    // order.
    elements_.SetSorted(true);
    collections_.SetSorted(true);
}

TqsElementClassificator::~TqsElementClassificator() = default;

void TqsElementClassificator::Register(std::unique_ptr<TqsElementClassification> classification) {
    QS_ASSERT(classification != nullptr, kUnit);
    // The plain pointer is taken before the move, which leaves the parameter null. Ownership goes
    // to owned_ first, and the object keeps its address when that vector grows, so the pointers in
    // the lists stay valid.
    TqsElementClassification* registered = classification.get();
    owned_.push_back(std::move(classification));
    elements_.Add(registered->ElementName, registered);
    // Param is entered here under Params as well, whereas Summary, which has no collection, and
    // the containers are found by element name only.
    if (!registered->IsContainer && !registered->CollectionName.empty())
        collections_.Add(registered->CollectionName, registered);
}

const TqsElementClassification* TqsElementClassificator::Classify(std::string_view elementName,
                                                                  bool& asCollection) const {
    int index = 0;
    // Set before any look-up, so the flag is false for a direct match and for an unknown name too.
    asCollection = false;
    if (elements_.Find(elementName, index)) return static_cast<const TqsElementClassification*>(elements_.Objects(index));
    if (!collections_.Find(elementName, index)) return nullptr;
    // "Params" gives the same classification as "Param", but with the flag set, telling the caller
    // to read the children as the tag elements.
    asCollection = true;
    return static_cast<const TqsElementClassification*>(collections_.Objects(index));
}

const TqsElementClassificator& GetElementClassificator() {
    // A local static is initialised once even if several threads arrive together, and the table is
    // filled before any caller sees it.
    static const std::unique_ptr<TqsElementClassificator> classificator = [] {
        auto made = std::make_unique<TqsElementClassificator>();
        // The row lists the collection before the type, while Documentation takes the type first,
        // so the arguments are not in row order.
        for (const TDocumentationRow& row : kDocumentationRows)
            made->Register(TqsElementClassification::Documentation(row.element, row.type, row.collection,
                                                                   row.nameFrom, row.nameSource, row.contentFrom,
                                                                   row.contentSource));
        for (const TContainerRow& row : kContainerRows)
            made->Register(TqsElementClassification::Container(row.element, row.kind));
        return made;
    }();
    // The static keeps ownership; callers must not hold the reference beyond program shutdown.
    return *classificator;
}

}  // namespace vessaro
