/*
 * Hands out one shared object per namespace URI, element name and attribute name, so a second
 * request for a name returns the object the first one made. Each level pairs a vector of counted
 * references, which owns the objects and fixes their indexes, with hash tables of raw pointers
 * used only for finding them. One lock guards the tables of all levels. The prefix mapping builder
 * sits on top as a stack of declarations and takes no lock for its own list, so one builder must
 * not be shared between threads without care.
 */
#include "foundation/documents/namespaces.h"

#include <mutex>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_XMLNamespaces_Imp";

// Held around every look-up and change of the tables: parses on the build's
// work threads intern the names a schema does not know (and namespace
// declarations) while others look names up. Recursive because adding looks
// up first. The counts are read without it, by the thread that made the
// names.
std::recursive_mutex& InternLock() {
    // A function-local static is constructed on the first call, and the language makes that
    // construction thread-safe.
    static std::recursive_mutex lock;
    return lock;
}

using InternGuard = std::lock_guard<std::recursive_mutex>;

// Callers hold the intern lock, so the vector cannot be reallocated while the reference is copied.
// The range test comes before the cast, which would turn -1 into a huge index.
template <class T>
IntfPtr<T> ItemAt(const std::vector<IntfPtr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

IXMLNameSpaces& GetXMLNamespaces() {
    // The constructor must not call GetXMLNamespaces, as that would re-enter the initialization of
    // this static. It registers the XML namespace on itself instead.
    static const IntfPtr<TqsXMLNameSpaces> registry(new TqsXMLNameSpaces);
    return *registry;
}

// One of the two links is set and the other null: an element for a name that belongs to an
// element, a namespace for a global name. IsGlobal tests the element link alone.
TqsXMLNameSpaceAttribute::TqsXMLNameSpaceAttribute(IXMLNamespaceElement* element, IXMLNameSpace* nameSpace,
                                                   std::string localName)
    : element_(element), nameSpace_(nameSpace), localName_(std::move(localName)) {}

IntfPtr<IXMLNameSpace> TqsXMLNameSpaceAttribute::GetNamespace() {
    if (nameSpace_) return nameSpace_;
    QS_ASSERT(element_, kUnit);
    return element_->GetNamespace();
}

// The element and nameSpace arguments matter only when the name is new; a name already present
// comes back with the links it was created with.
IntfPtr<IXMLNamespaceAttribute> XMLAttributeNames::FindOrAdd(IXMLNamespaceElement* element,
                                                                IXMLNameSpace* nameSpace, const std::string& name) {
    const InternGuard guard(InternLock());
    if (const auto found = table_.find(name); found != table_.end()) return found->second;
    IntfPtr<IXMLNamespaceAttribute> attribute(new TqsXMLNameSpaceAttribute(element, nameSpace, name));
    table_.emplace(name, attribute.get());
    list_.push_back(attribute);
    return attribute;
}

IntfPtr<IXMLNamespaceAttribute> XMLAttributeNames::Get(int index) const {
    const InternGuard guard(InternLock());
    return ItemAt(list_, index);
}

TqsXMLNameSpaceElement::TqsXMLNameSpaceElement(IXMLNameSpace* nameSpace, std::string localName, int index)
    : localName_(std::move(localName)), index_(index), nameSpace_(nameSpace) {}

IntfPtr<IXMLNamespaceAttribute> TqsXMLNameSpaceElement::FindOrAddAttribute(const std::string& name) {
    return attributes_.FindOrAdd(this, nullptr, name);
}

TqsXMLNameSpace::TqsXMLNameSpace(std::string uri, int index) : uri_(std::move(uri)), index_(index) {}

IntfPtr<IXMLNamespaceElement> TqsXMLNameSpace::GetElement(int index) {
    const InternGuard guard(InternLock());
    return ItemAt(elements_, index);
}

IntfPtr<IXMLNamespaceElement> TqsXMLNameSpace::FindElement(const std::string& name) {
    const InternGuard guard(InternLock());
    const auto found = elementTable_.find(name);
    return found == elementTable_.end() ? nullptr : found->second;
}

IntfPtr<IXMLNamespaceElement> TqsXMLNameSpace::FindOrAddElement(const std::string& name) {
    const InternGuard guard(InternLock());
    if (IntfPtr<IXMLNamespaceElement> found = FindElement(name)) return found;
    // The count before the push is the position the element will take, so GetElement(GetIndex())
    // leads back to it. The lock held since the look-up keeps two threads from taking the same
    // index.
    IntfPtr<IXMLNamespaceElement> element(new TqsXMLNameSpaceElement(this, name, GetElementCount()));
    elementTable_.emplace(name, element.get());
    elements_.push_back(element);
    return element;
}

IntfPtr<IXMLNamespaceAttribute> TqsXMLNameSpace::FindOrAddAttribute(const std::string& name) {
    return attributes_.FindOrAdd(nullptr, this, name);
}

// Prefix objects are not interned: two calls with the same prefix give two distinct objects.
IntfPtr<IXMLNamespacePrefix> TqsXMLNameSpace::CreatePrefix(const std::string& prefix) {
    return IntfPtr<IXMLNamespacePrefix>(new TqsXMLNameSpacePrefix(prefix, this, uri_));
}

TqsXMLNameSpacePrefix::TqsXMLNameSpacePrefix(std::string prefix, IXMLNameSpace* nameSpace, std::string uri)
    : prefix_(std::move(prefix)), uri_(std::move(uri)), nameSpace_(nameSpace) {}

std::string TqsXMLNameSpacePrefix::GetNamespaceURI() {
    QS_ASSERT(nameSpace_, kUnit);
    // The spelling is the one the namespace was registered under: if "urn:a" came first, a prefix
    // created in the registry for "URN:A" reports "urn:a".
    return nameSpace_->GetURI();
}

TqsXMLNameSpaces::TqsXMLNameSpaces() {
    xmlNamespace_ = new TqsXMLNameSpace(kXMLNamespaceURI, 0);
    Register(xmlNamespace_);
}

IntfPtr<IXMLNameSpace> TqsXMLNameSpaces::GetNamespace(int index) {
    const InternGuard guard(InternLock());
    return ItemAt(list_, index);
}

// With only "urn:a" registered, an exact request for "URN:A" creates a second namespace, while an
// inexact one returns the first.
IntfPtr<IXMLNameSpace> TqsXMLNameSpaces::FindOrAddNamespace(const std::string& uri, bool exact) {
    const InternGuard guard(InternLock());
    const auto& table = exact ? byURI_ : byFoldedURI_;
    if (const auto found = table.find(exact ? uri : AnsiUpperCase(uri)); found != table.end()) return found->second;
    IntfPtr<IXMLNameSpace> nameSpace(new TqsXMLNameSpace(uri, GetCount()));
    Register(nameSpace);
    return nameSpace;
}

void TqsXMLNameSpaces::Register(IntfPtr<IXMLNameSpace> nameSpace) {
    QS_ASSERT(nameSpace, kUnit);
    const InternGuard guard(InternLock());
    const std::string uri = nameSpace->GetURI();
    // The test precedes every change, so a refused duplicate leaves the tables and the list as
    // they were.
    if (byURI_.contains(uri)) throw Exception("Namespace : " + uri + " has already been added.");
    byURI_.emplace(uri, nameSpace.get());
    byFoldedURI_.emplace(AnsiUpperCase(uri), nameSpace.get());  // keeps the first spelling
    list_.push_back(std::move(nameSpace));
}

IntfPtr<IXMLNameSpace> TqsXMLNameSpaces::GetUnknownNamespace() {
    const InternGuard guard(InternLock());
    // Made on the first request, so its index depends on how many namespaces were registered
    // before it.
    if (!unknownNamespace_) unknownNamespace_ = FindOrAddNamespace(kUnknownNamespaceURI, false);
    return unknownNamespace_;
}

IntfPtr<IXMLNamespacePrefix> TqsXMLNameSpaces::CreatePrefix(const std::string& prefix, const std::string& uri) {
    IntfPtr<IXMLNameSpace> nameSpace = FindOrAddNamespace(uri, false);
    return IntfPtr<IXMLNamespacePrefix>(new TqsXMLNameSpacePrefix(prefix, nameSpace.get(), uri));
}

// The "xml" binding is kept outside the list, where neither Clear nor RemoveLast can reach it.
TqsXMLNameSpacePrefixMappingBuilder::TqsXMLNameSpacePrefixMappingBuilder()
    : xmlPrefix_(GetXMLNamespaces().GetXMLNamespace()->CreatePrefix("xml")) {}

IntfPtr<IXMLNamespacePrefix> TqsXMLNameSpacePrefixMappingBuilder::FindPrefix(const std::string& prefix) {
    // Searching from the back lets the innermost declaration win: after adding p for X and then p
    // for Y, p means Y until RemoveLast takes it off.
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it)
        if ((*it)->GetPrefix() == prefix) return *it;
    return prefix == "xml" ? xmlPrefix_ : nullptr;
}

// The front is searched last, so a declaration of the same prefix already in the list hides the
// one inserted here.
void TqsXMLNameSpacePrefixMappingBuilder::InsertFirst(IntfPtr<IXMLNamespacePrefix> prefix) {
    QS_ASSERT(prefix, kUnit);
    prefixes_.insert(prefixes_.begin(), std::move(prefix));
}

void TqsXMLNameSpacePrefixMappingBuilder::Add(IntfPtr<IXMLNamespacePrefix> prefix) {
    QS_ASSERT(prefix, kUnit);
    prefixes_.push_back(std::move(prefix));
}

// Takes off one declaration per call, newest first, so a caller leaving a scope must call it once
// for each prefix it added there.
IntfPtr<IXMLNamespacePrefix> TqsXMLNameSpacePrefixMappingBuilder::RemoveLast() {
    if (prefixes_.empty())
        throw Exception(
            "Unable to Remove Namespace Declaration Prefix from the mapping, because there is none in the mapping.");
    IntfPtr<IXMLNamespacePrefix> last = std::move(prefixes_.back());
    prefixes_.pop_back();
    return last;
}

}  // namespace vessaro
