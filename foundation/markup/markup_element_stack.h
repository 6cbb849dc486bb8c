#pragma once
// The open elements of a parse, with the namespace declarations in scope.
// Index 0 holds the target element (a document's container, or the element
// a fragment is parsed into). An element's declarations are applied when it
// is pushed and undone when it is popped.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/documents/namespaces.h"

namespace vessaro {

class TSGML_element;
class TqsStartTagDuringParsing;
class TqsActionOnNamespaceStack;

class TqsElementStack : public TObject {
public:
    TqsElementStack();
    ~TqsElementStack() override;

    void Reset();
    void ResetWith(TSGML_element* element, IntfPtr<IXMLNameSpace> nameSpace, bool targetIsContainer);
    // Both the outermost and the current default namespace.
    void SetDefaultNamespace(IntfPtr<IXMLNameSpace> nameSpace);
    IXMLNameSpace* GetOutermostDefaultNamespace() const { return outermostDefault_.get(); }
    IXMLNameSpace* GetCurrentDefaultNamespace() const { return currentDefault_.get(); }
    void SetCurrentDefaultNamespace(IntfPtr<IXMLNameSpace> nameSpace) { currentDefault_ = std::move(nameSpace); }
    // The namespace a default declaration names; an empty URI returns to the
    // outermost default namespace.
    IntfPtr<IXMLNameSpace> DeclaredDefaultNamespace(IXMLNamespacePrefix* declaration) const;

    // Nil when none is open.
    TSGML_element* GetCurrent() const { return elements_.empty() ? nullptr : elements_.back(); }
    int GetCount() const { return static_cast<int>(elements_.size()); }
    TSGML_element* GetElement(int index) const { return elements_[static_cast<std::size_t>(index)]; }
    bool IsEmpty() const { return elements_.empty(); }
    bool TargetIsContainer() const { return targetIsContainer_; }
    // More than one open, or one that is not a document's container.
    bool IsInsideMainElement() const;

    void Push(TSGML_element* element, bool applyDeclarations);
    // Appends the element to the current element's children, then pushes it.
    void AddChildAndPush(std::unique_ptr<TSGML_element> element, bool applyDeclarations);
    void Pop();

    IXMLNameSpacePrefixMappingBuilder& PrefixMapping() { return *prefixMapping_; }
    IntfPtr<IXMLNamespacePrefix> FindPrefix(const std::string& prefix);
    // A declaration on the tag itself first, then those in scope.
    IntfPtr<IXMLNamespacePrefix> FindPrefixForTag(const std::string& prefix, const TqsStartTagDuringParsing& tag);

private:
    void ApplyNamespaceDeclarations(TSGML_element* element);
    void UndoNamespaceActions();

    std::vector<TSGML_element*> elements_;
    bool targetIsContainer_ = false;
    std::vector<std::unique_ptr<TqsActionOnNamespaceStack>> actions_;
    IntfPtr<IXMLNameSpace> outermostDefault_;
    IntfPtr<IXMLNameSpace> currentDefault_;
    // The depth of the newest namespace actions; -1 when none.
    int actionDepth_ = -1;
    IntfPtr<IXMLNameSpacePrefixMappingBuilder> prefixMapping_;
};

}  // namespace vessaro
