/*
 * Tracks the open elements of a parse and brings namespace declarations into and out of force with
 * them. Push turns each declaration attribute into an action stamped with the stack's depth and
 * applies it at once; Pop undoes the actions of that depth, newest first, before the element
 * leaves. The actions work on two shared things, the current default namespace and the prefix
 * mapping. The stack holds plain pointers and owns no element.
 */
#include "foundation/markup/markup_element_stack.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/markup/markup_tags.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4RMLParser_Imp";
}  // namespace

// One namespace declaration applied at a depth of the stack.
class TqsActionOnNamespaceStack : public TObject {
public:
    TqsActionOnNamespaceStack(TqsElementStack& stack, IntfPtr<IXMLNamespacePrefix> prefix, int depth)
        : Stack(stack), Prefix(std::move(prefix)), Depth(depth) {
        QS_ASSERT(Prefix && Prefix->GetNamespace(), kUnit);
    }
    virtual void Apply() = 0;
    virtual void Undo() = 0;

    TqsElementStack& Stack;
    IntfPtr<IXMLNamespacePrefix> Prefix;
    int Depth;
};

namespace {

class TqsDefaultNamespaceDeclarationAction : public TqsActionOnNamespaceStack {
public:
    using TqsActionOnNamespaceStack::TqsActionOnNamespaceStack;
    void Apply() override {
        // Saves the default in force just before, which may come from an outer element. With A
        // outermost, B declared on an element and C on its child, the pops restore B and then A.
        saved_ = Stack.GetCurrentDefaultNamespace();
        Stack.SetCurrentDefaultNamespace(Stack.DeclaredDefaultNamespace(Prefix.get()));
    }
    void Undo() override { Stack.SetCurrentDefaultNamespace(saved_); }

private:
    IntfPtr<IXMLNameSpace> saved_;
};

class TqsPrefixDeclarationAction : public TqsActionOnNamespaceStack {
public:
    using TqsActionOnNamespaceStack::TqsActionOnNamespaceStack;
    void Apply() override { Stack.PrefixMapping().Add(Prefix); }
    void Undo() override {
        // The mapping gives up its newest entry, whichever that is, so undoing must run in the
        // exact reverse of applying; the assertion catches a broken order.
        const IntfPtr<IXMLNamespacePrefix> removed = Stack.PrefixMapping().RemoveLast();
        QS_ASSERT(removed == Prefix, kUnit);
    }
};

}  // namespace

TqsElementStack::TqsElementStack() : prefixMapping_(new TqsXMLNameSpacePrefixMappingBuilder) {}

TqsElementStack::~TqsElementStack() = default;

void TqsElementStack::Reset() {
    actionDepth_ = -1;
    elements_.clear();
    prefixMapping_->Clear();
    // The actions are dropped without Undo, since the mapping is emptied as a whole. The default
    // namespaces keep their values until SetDefaultNamespace is called.
    actions_.clear();
}

void TqsElementStack::ResetWith(TSGML_element* element, IntfPtr<IXMLNameSpace> nameSpace, bool targetIsContainer) {
    Reset();
    targetIsContainer_ = targetIsContainer;
    SetDefaultNamespace(std::move(nameSpace));
    QS_ASSERT(element, kUnit);
    // Declarations on the target itself are not applied; the namespace passed in serves as the
    // default.
    Push(element, false);
}

void TqsElementStack::SetDefaultNamespace(IntfPtr<IXMLNameSpace> nameSpace) {
    outermostDefault_ = nameSpace;
    currentDefault_ = std::move(nameSpace);
}

IntfPtr<IXMLNameSpace> TqsElementStack::DeclaredDefaultNamespace(IXMLNamespacePrefix* declaration) const {
    if (!declaration || declaration->GetNamespaceURI().empty()) return outermostDefault_;
    return declaration->GetNamespace();
}

// A document's container alone counts 1 and gives false, and its first open child makes it 2 and
// true. A fragment's target gives true already at 1.
bool TqsElementStack::IsInsideMainElement() const { return GetCount() > 1 || (GetCount() == 1 && !targetIsContainer_); }

void TqsElementStack::Push(TSGML_element* element, bool applyDeclarations) {
    elements_.push_back(element);
    if (applyDeclarations) ApplyNamespaceDeclarations(element);
}

void TqsElementStack::AddChildAndPush(std::unique_ptr<TSGML_element> element, bool applyDeclarations) {
    // The address is taken before ownership moves to the parent. The stack must not be empty here,
    // as the current element receives the child.
    TSGML_element* added = element.get();
    GetCurrent()->AddSubItem(std::move(element));
    Push(added, applyDeclarations);
}

void TqsElementStack::Pop() {
    // Has to come before pop_back, while the count still equals the depth the element was pushed
    // at.
    if (GetCount() == actionDepth_) UndoNamespaceActions();
    elements_.pop_back();
}

void TqsElementStack::ApplyNamespaceDeclarations(TSGML_element* element) {
    // Taken after the element was pushed, so a child of the target has depth 2.
    const int depth = GetCount();
    for (int i = 0; i < element->GetAttributeCount(); ++i) {
        const auto* declaration = dynamic_cast<const TSGML_NamespaceDeclarationAttribute*>(element->GetAttribute(i));
        if (!declaration) continue;
        std::unique_ptr<TqsActionOnNamespaceStack> action;
        if (declaration->DeclarationKind == kDefaultNamespaceDeclaration)
            action = std::make_unique<TqsDefaultNamespaceDeclarationAction>(*this, declaration->PrefixObject, depth);
        else if (declaration->DeclarationKind == kPrefixNamespaceDeclaration)
            action = std::make_unique<TqsPrefixDeclarationAction>(*this, declaration->PrefixObject, depth);
        QS_ASSERT(action, kUnit);
        actions_.push_back(std::move(action));
        actions_.back()->Apply();
        actionDepth_ = depth;
    }
}

void TqsElementStack::UndoNamespaceActions() {
    QS_ASSERT(!actions_.empty(), kUnit);
    while (!actions_.empty()) {
        TqsActionOnNamespaceStack& top = *actions_.back();
        // Stops at the first action of an outer element and waits for that depth next. With
        // actions at depths 2, 2 and 4, the pop at 4 undoes one and sets actionDepth_ to 2, the
        // pop at 3 undoes nothing, and the pop at 2 undoes the other two.
        if (top.Depth != actionDepth_) {
            QS_ASSERT(top.Depth < actionDepth_, kUnit);
            actionDepth_ = top.Depth;
            return;
        }
        top.Undo();
        actions_.pop_back();
    }
    // No count is ever -1, so later pops skip the undoing until a new declaration is applied.
    actionDepth_ = -1;
}

IntfPtr<IXMLNamespacePrefix> TqsElementStack::FindPrefix(const std::string& prefix) {
    return prefixMapping_->FindPrefix(prefix);
}

IntfPtr<IXMLNamespacePrefix> TqsElementStack::FindPrefixForTag(const std::string& prefix,
                                                               const TqsStartTagDuringParsing& tag) {
    // A tag's own declarations reach the mapping only when its element is pushed, so they are
    // searched here directly. They win over an outer declaration of the same prefix.
    for (int i = 0; i < tag.GetAttributeCount(); ++i) {
        const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
        if (attribute.IsNamespaceDeclaration && !attribute.HasNoPrefix() &&
            attribute.DeclaredPrefix->GetPrefix() == prefix)
            return attribute.DeclaredPrefix;
    }
    return FindPrefix(prefix);
}

}  // namespace vessaro
