/*
 * Holds an element of a document tree: it owns its children in order, and each child element
 * points back through parent_. Code that moves a child in or out of the list has to set parent_
 * along with it. The schema type is not stored in the element but reached through its interned
 * name, and the queries at the end answer from that type, with a fallback when there is none. New
 * children are made through the same schema, either at an end of the list or at a sorted place.
 */
#include "foundation/documents/document_element.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1SGMLUtilities";
const char* const kClassName = "TSGML_element";

[[noreturn]] void IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

TSGML_element::TSGML_element(IXMLNamespaceElement* name, IntfPtr<IXMLNamespacePrefix> prefix)
    : prefix_(std::move(prefix)), elementName_(name) {
    QS_ASSERT(elementName_, kUnit);
}

// The two attribute lists run in parallel: attributeValues[i] belongs to attributeNames[i]. The
// element gets the type's interned name rather than the text passed in, which ties it to the
// schema.
std::unique_ptr<TSGML_element> TSGML_element::CreateFrom(TSGML_DTD& schema, const std::string& name, bool startTagGiven,
                                                         const std::vector<std::string>& attributeNames,
                                                         const std::vector<std::string>& attributeValues) {
    TSGML_DTD_Element* type = schema.FindElementType(name);
    CheckAssigned(type, "TSGML_Element.CreateFrom:\r\n\r\nThe dtd named: " + schema.Name + "\r\n" +
                            "does not contain a tag named: " + name + "This is a probably an internal bug.");
    auto element = std::make_unique<TSGML_element>(type->InternedName);
    if (!startTagGiven)
        RaisePreconditionViolated(std::string(kClassName) + ".CreateFrom", "Empty starttag not supported.");
    QS_ASSERT(attributeNames.size() == attributeValues.size(), kUnit);
    // An empty first name means no attributes at all; whatever follows it in the lists is then
    // ignored.
    if (!attributeNames.empty() && !attributeNames[0].empty())
        for (std::size_t i = 0; i < attributeNames.size(); ++i)
            element->AddAttribute(attributeNames[i], attributeValues[i]);
    return element;
}

// Clears the list before the member's own destructor would, as that one would recurse through a
// deep tree.
TSGML_element::~TSGML_element() {
    if (!subItems_.empty()) ClearSubItems();
}

// ---- child list

TSGML_Item* TSGML_element::GetSubItem(int index) const {
    // The range is checked first, since a negative index would turn into a huge one in the cast.
    // The node stays owned by the list.
    if (index < 0 || index >= GetSubItemCount()) IndexError(index);
    return subItems_[static_cast<std::size_t>(index)].get();
}

// Takes over the node and returns its index. Only element nodes have a parent_, so the kind is
// checked before the cast.
int TSGML_element::AddSubItem(std::unique_ptr<TSGML_Item> node) {
    if (node && node->GetKind() == kNodeElement) static_cast<TSGML_element*>(node.get())->parent_ = this;
    GrowByOne(subItems_);
    subItems_.push_back(std::move(node));
    return GetSubItemCount() - 1;
}

// Every child already there moves up by one, so indexes taken earlier no longer fit.
void TSGML_element::InsertSubItemFirst(std::unique_ptr<TSGML_element> element) {
    QS_ASSERT(element, kUnit);
    element->parent_ = this;
    subItems_.insert(subItems_.begin(), std::move(element));
}

// Hands ownership to the caller and clears the element's parent_, so it does not point to a parent
// that no longer holds it. Later children move down by one.
std::unique_ptr<TSGML_Item> TSGML_element::RemoveSubItem(int index) {
    if (index < 0 || index >= GetSubItemCount()) IndexError(index);
    std::unique_ptr<TSGML_Item> node = std::move(subItems_[static_cast<std::size_t>(index)]);
    subItems_.erase(subItems_.begin() + index);
    if (auto* element = dynamic_cast<TSGML_element*>(node.get())) element->parent_ = nullptr;
    return node;
}

// The returned owner is dropped here, which frees the node.
void TSGML_element::DeleteSubItem(int index) { RemoveSubItem(index); }

// Frees the subtree without recursion: the children of an element that has
// children of its own are moved to a list of pending nodes before the
// element goes, so no destructor finds children of its own, however deep
// the tree; the other nodes go at once.
void TSGML_element::ClearSubItems() {
    SubItemList pending;
    const auto take = [&pending](SubItemList& items) {
        for (auto& child : items) {
            if (child && child->GetKind() == kNodeElement &&
                !static_cast<TSGML_element*>(child.get())->subItems_.empty())
                pending.push_back(std::move(child));
            else
                child.reset();
        }
        items.clear();
    };
    // With a chain a, b, c below this element, a goes to pending; taking a out moves b there;
    // taking b out frees c at once, as it has no children.
    take(subItems_);
    while (!pending.empty()) {
        // The node lives to the end of this round, when its list is already empty, so its
        // destructor has nothing left to clear.
        std::unique_ptr<TSGML_Item> node = std::move(pending.back());
        pending.pop_back();
        take(static_cast<TSGML_element*>(node.get())->subItems_);
    }
}

// Appends the other element's children in their order and returns how many came over. Taking from
// itself would append to the very list being walked, so that case ends first.
int TSGML_element::TakeSubItemsFrom(TSGML_element& other) {
    if (&other == this) return 0;
    const int count = other.GetSubItemCount();
    for (auto& node : other.subItems_) {
        if (auto* element = dynamic_cast<TSGML_element*>(node.get())) element->parent_ = this;
        subItems_.push_back(std::move(node));
    }
    // The moves left empty pointers behind; clearing brings the count back to 0.
    other.subItems_.clear();
    return count;
}

// Makes the caller the owner of this element, which has to have a parent. The position is searched
// for, as an element does not know its own index.
std::unique_ptr<TSGML_element> TSGML_element::DetachFromParent() {
    QS_ASSERT(parent_, kUnit);
    const auto& siblings = parent_->subItems_;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& node) { return node.get() == this; });
    if (found == siblings.end()) RaiseInternalError("l_foundIndex=-1", std::string(kClassName) + ".DetachFromParent");
    // RemoveSubItem sets parent_ to null, so it must not be used after this call.
    std::unique_ptr<TSGML_Item> self = parent_->RemoveSubItem(static_cast<int>(found - siblings.begin()));
    // The base-class owner lets go before the element is wrapped again under its own type, so two
    // owners never hold it at once.
    self.release();
    return std::unique_ptr<TSGML_element>(this);
}

// Searches the schema this element's own type belongs to, so the element must have a type. The
// operation only serves the error message.
TSGML_DTD_Element* TSGML_element::MustHaveTypeFor(const std::string& typeName, const char* operation) const {
    const TSGML_DTD_Element* own = GetDTDElement();
    QS_ASSERT(own, kUnit);
    TSGML_DTD_Element* type = own->DTD->FindElementType(typeName);
    if (!type)
        RaiseInternalError("The dtd named: " + own->DTD->Name + "\r\n" + "does not contain a tag named: " + typeName,
                           std::string(kClassName) + "." + operation);
    return type;
}

// The type is looked up before the list is touched, so an unknown name adds nothing. The returned
// pointer is borrowed; this element owns the child.
TSGML_element* TSGML_element::CreateSubElement(const std::string& typeName) {
    auto element = std::make_unique<TSGML_element>(MustHaveTypeFor(typeName, "CreateSubElement")->InternedName);
    TSGML_element* result = element.get();
    AddSubItem(std::move(element));
    return result;
}

TSGML_element* TSGML_element::CreateSubElement_First(const std::string& typeName) {
    auto element = std::make_unique<TSGML_element>(MustHaveTypeFor(typeName, "CreateSubElement_First")->InternedName);
    TSGML_element* result = element.get();
    InsertSubItemFirst(std::move(element));
    return result;
}

// Places the element before the first child element for which goesBefore holds, or at the end when
// none does. Nodes that are not elements are passed over. The other children are not reordered, so
// the result is sorted only if they were.
TSGML_element* TSGML_element::InsertBeforeFirst(std::unique_ptr<TSGML_element> element,
                                                const std::function<bool(const TSGML_element&)>& goesBefore) {
    QS_ASSERT(element, kUnit);
    TSGML_element* result = element.get();
    result->parent_ = this;
    for (auto it = subItems_.begin(); it != subItems_.end(); ++it) {
        const auto* child = dynamic_cast<const TSGML_element*>(it->get());
        if (child && goesBefore(*child)) {
            // The insert invalidates the iterator, so the loop must be left right away. result
            // still holds, as only the owner moves, not the element.
            subItems_.insert(it, std::move(element));
            return result;
        }
    }
    subItems_.push_back(std::move(element));
    return result;
}

// The comparison is strict, so an equal name goes after those already there: with a, c, c, a new c
// lands at the end and b before the first c.
TSGML_element* TSGML_element::InsertSortedByName(std::unique_ptr<TSGML_element> element) {
    // Copied first, because the element is moved away before the comparisons run.
    const std::string name = element->GetLocalName();
    return InsertBeforeFirst(std::move(element),
                             [&](const TSGML_element& child) { return child.GetLocalName() > name; });
}

// Children called skipName never decide the place. With title, a, c and skipName title, b goes
// before c; without the exception it would land before title.
TSGML_element* TSGML_element::InsertSortedByNameIgnoring(std::unique_ptr<TSGML_element> element,
                                                         const std::string& skipName) {
    const std::string name = element->GetLocalName();
    return InsertBeforeFirst(std::move(element), [&](const TSGML_element& child) {
        const std::string local = child.GetLocalName();
        return !EqualText(local, skipName) && local > name;
    });
}

// Equal names are ordered by the attribute's value, compared as text, so 10 comes before 9.
TSGML_element* TSGML_element::InsertSortedByNameAndAttribute(std::unique_ptr<TSGML_element> element,
                                                             const std::string& attributeName,
                                                             const std::string& value) {
    const std::string name = element->GetLocalName();
    return InsertBeforeFirst(std::move(element), [&](const TSGML_element& child) {
        const std::string local = child.GetLocalName();
        return local > name || (local == name && child.GetAttributeValueNoDefault(attributeName) > value);
    });
}

bool TSGML_element::HasSubElements() const {
    return std::any_of(subItems_.begin(), subItems_.end(),
                       [](const auto& node) { return node->GetKind() == kNodeElement; });
}

// Counts child elements only; text and other nodes do not matter.
bool TSGML_element::HasSeveralSubElements() const {
    return std::count_if(subItems_.begin(), subItems_.end(),
                         [](const auto& node) { return node->GetKind() == kNodeElement; }) > 1;
}

// ---- names and schema

std::string TSGML_element::GetName() const {
    // The prefix is optional: prefix x and local name p give x:p, without a prefix just p.
    const std::string local = elementName_->GetLocalName();
    return prefix_ ? prefix_->GetPrefix() + ":" + local : local;
}

// The type keeps its upper-case name ready; only an element without a type converts its own,
// prefix included.
std::string TSGML_element::GetUpperCaseName() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type ? type->UpperName : AnsiUpperCase(GetName());
}

// Tries the exact match first and calls EqualText only for equal lengths. The prefix plays no
// part.
bool TSGML_element::IsNamed(const std::string& name) const {
    const std::string local = GetLocalName();
    return local == name || (local.size() == name.size() && EqualText(local, name));
}

// The type hangs on the interned name, so elements sharing that name object share it; null means
// none is attached. The cast is unchecked, so nothing but a TSGML_DTD_Element may be stored there.
TSGML_DTD_Element* TSGML_element::GetDTDElement() const {
    return static_cast<TSGML_DTD_Element*>(elementName_->GetUserData());
}

TSGML_DTD* TSGML_element::GetDTD() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type ? type->DTD : nullptr;
}

bool TSGML_element::IsAttributeDefined(const std::string& name) const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type && type->FindAttributeDef(name);
}

// Without a type, text is allowed. Kinds numbered above kContentAny count as taking none.
bool TSGML_element::CanContainText() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    if (!type) return true;
    const std::uint8_t kind = type->ContentKind;
    return kind != kContentEmpty && kind != kContentElementChoice && kind <= kContentAny;
}

// An element with children is never empty, whatever its type or tag says. Otherwise the type
// decides if it declares empty content, and after that the element's own flag.
bool TSGML_element::IsEmptyElement() const {
    if (HasSubItems()) return false;
    const TSGML_DTD_Element* type = GetDTDElement();
    if (type && type->ContentKind == kContentEmpty) return true;
    return IsEmptyTag != 0;
}

bool TSGML_element::IsTOCElement() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type && type->IsTOCElement;
}

// Counts the element itself, then searches depth first and stops at the first hit. It recurses
// once per level of the tree.
bool TSGML_element::HasTOCElements() const {
    if (IsTOCElement()) return true;
    for (const auto& node : subItems_)
        if (const auto* element = dynamic_cast<const TSGML_element*>(node.get()); element && element->HasTOCElements())
            return true;
    return false;
}

std::string TSGML_element::GetDisplayName() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    return type ? type->GetDisplayNameOf(*this) : std::string();
}

// An element without a type has an empty display name and so gets its plain name, with no trailing
// space.
std::string TSGML_element::GetNameWithDisplayName() const {
    const std::string displayName = GetDisplayName();
    return displayName.empty() ? GetName() : GetName() + " " + displayName;
}

}  // namespace vessaro
