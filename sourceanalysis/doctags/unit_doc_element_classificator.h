#pragma once
// How the element names of a unit-documentation file are read into a binary
// unit doc: either as a documentation element that becomes @-tags, or as a
// container of items (classes, members, routines and the like).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

// The codes of the item containers.
enum class UnitDocContainerKind : std::uint8_t {
    Classes = 0,
    Interfaces = 1,
    Properties = 2,
    Methods = 3,
    Events = 4,
    Routines = 5,
    Types = 6,
    Variables = 7,
    Constants = 8,
};

class TqsElementClassification : public TObject {
public:
    // Where a tag's name or content comes from.
    enum class TSource : std::uint8_t { Nowhere, Attribute, ChildElement, Element };

    // A documentation element. When collectionName is not empty, the element
    // of that name holds the tag elements as its children.
    static std::unique_ptr<TqsElementClassification> Documentation(std::string elementName, TJavaDocTagType tagType,
                                                                   std::string collectionName, TSource nameFrom,
                                                                   std::string nameSource, TSource contentFrom,
                                                                   std::string contentSource);
    static std::unique_ptr<TqsElementClassification> Container(std::string elementName,
                                                               UnitDocContainerKind kind);

    bool IsContainer = false;
    // The name of the tag element or of the container.
    std::string ElementName;
    UnitDocContainerKind ContainerKind = UnitDocContainerKind::Classes;
    TJavaDocTagType TagType = TJavaDocTagType::UntaggedText;
    // Empty for an element that is itself the tag element.
    std::string CollectionName;
    TSource NameFrom = TSource::Nowhere;
    std::string NameSource;
    TSource ContentFrom = TSource::Element;
    std::string ContentSource;
};

// Classifications by element name, compared without regard to case; a
// documentation element with a collection is found under both names. Owns
// them.
class TqsElementClassificator : public TObject {
public:
    TqsElementClassificator();
    ~TqsElementClassificator() override;

    // Takes the classification.
    void Register(std::unique_ptr<TqsElementClassification> classification);
    // Null for an element name it does not know. asCollection tells that the
    // name is the collection's, whose child elements are the tag elements.
    const TqsElementClassification* Classify(std::string_view elementName, bool& asCollection) const;

private:
    TStringList elements_;
    TStringList collections_;
    std::vector<std::unique_ptr<TqsElementClassification>> owned_;
};

// The process-wide classificator with the unit-doc elements, made on first use.
const TqsElementClassificator& GetElementClassificator();

}  // namespace vessaro
