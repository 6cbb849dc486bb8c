/*
 * Holds an interface's links to its ancestor, its implementing classes and its sub-interfaces. The
 * two lists store borrowed pointers under the linked object's name, and SortLinks puts them in
 * order after links have been added.
 */
#include "sourceanalysis/model/opascal_interface.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_class.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1OPascalSemantics";
}

// Sets only the name; the Ancestor pointer stays null until it is linked.
TOPascal_Interface::TOPascal_Interface() { AncestorName = "IUnknown"; }

TOPascal_Interface::~TOPascal_Interface() = default;

TOPascal_ClassOrInterface* TOPascal_Interface::GetAncestor() const { return Ancestor; }

// Sorting can move entries, so an index obtained earlier may then refer to another object.
void TOPascal_Interface::SortLinks() {
    implementations_.Sort();
    if (subInterfaces_) subInterfaces_->Sort();
}

void TOPascal_Interface::AddImplementation(TOPascal_Class* implementation) {
    QS_ASSERT(implementation != nullptr, kUnit);
    implementations_.Add(implementation->Name, implementation);
}

TOPascal_Class* TOPascal_Interface::GetImplementation(int index) const {
    return ItemAt<TOPascal_Class>(implementations_, index);
}

void TOPascal_Interface::AddSubInterface(TOPascal_Interface* subInterface) {
    QS_ASSERT(subInterface != nullptr, kUnit);
    if (!subInterfaces_) subInterfaces_ = std::make_unique<TStringList>();
    subInterfaces_->Add(subInterface->Name, subInterface);
}

int TOPascal_Interface::SubInterfaceCount() const { return ListCount(subInterfaces_.get()); }

TOPascal_Interface* TOPascal_Interface::GetSubInterface(int index) const {
    // The list does not exist before the first AddSubInterface, so callers should stay below
    // SubInterfaceCount, as HasIncludedSubInterfaces does.
    QS_ASSERT(subInterfaces_ != nullptr, kUnit);
    return ItemAt<TOPascal_Interface>(*subInterfaces_, index);
}

bool TOPascal_Interface::HasIncludedSubInterfaces() const {
    for (int i = 0; i < SubInterfaceCount(); ++i)
        if (GetSubInterface(i)->IsIncluded()) return true;
    return false;
}

}  // namespace vessaro
