/*
 * Resolves names for OCL expressions through a chain of nested scopes. Each sub-environment holds
 * its own variables and a reference to its parent; a variable is sought from the innermost scope
 * outwards until the top level, which asks the externals if there are any. Object types do not
 * depend on the scope, so sub-environments pass those lookups straight to the top level, which
 * asks the object models.
 */
#include "objectmodel/ocl/expressions/ocl_environment.h"

#include "foundation/base/errors.h"
#include "foundation/base/interface_strings.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_OCL_Environment_Imp";

}  // namespace

// The new scope holds a reference to this one, so a parent lives at least as long as its
// sub-environments.
IntfPtr<IQ4X_OCLEnvironment> TQ4X_OCLEnvironment::CreateSubEnvironment(IntfPtr<IInterface> context) {
    return IntfPtr<IQ4X_OCLEnvironment>(
        new TQ4X_OCLSubEnvironment(IntfPtr<IQ4X_OCLEnvironment>(this), std::move(context)));
}

TQ4X_OCLTopLevelEnvironment::TQ4X_OCLTopLevelEnvironment(IntfPtr<IQ4X_ObjectModels> models)
    : models_(std::move(models)) {
    QS_ASSERT(models_, kUnit);
}

IntfPtr<IInterface> TQ4X_OCLTopLevelEnvironment::GetContext() {
    // Externals are optional, unlike the models: without them there is no context and each
    // variable lookup at this level answers null.
    return externals_ ? externals_->GetContext() : nullptr;
}

IntfPtr<IOclVariableDeclaration> TQ4X_OCLTopLevelEnvironment::FindVariable(const std::string& name) {
    return externals_ ? externals_->FindVariable(name) : nullptr;
}

IntfPtr<IQ4X_ObjectType> TQ4X_OCLTopLevelEnvironment::FindObjectType(IOclNameList* names) {
    QS_ASSERT(names, kUnit);
    // The number of names decides the lookup: "Shop::Order" seeks type Order in namespace Shop,
    // while "A::B::C" raises the error below. The false flag is passed for one name and for two.
    switch (names->GetCount()) {
        case 0: return nullptr;
        // One name looks in the namespace with the empty name, which holds
        // a type only when some model declares such a namespace.
        case 1: return models_->FindObjectType("", names->GetName(0), false);
        case 2: return models_->FindObjectType(names->GetName(0), names->GetName(1), false);
        default:
            throw Exception("Nested packages: " + names->Join("::") + "\r\n" +
                            "not supported yet in TQ4X_OCLEnvironment.FindObjectType.");
    }
}

// Variables can only be declared in a sub-environment, so a caller must create one first.
void TQ4X_OCLTopLevelEnvironment::AddVariable(IntfPtr<IOclVariableDeclaration>) {
    RaiseInternalError("AddVariable undefined in top-level environment", "TQ4X_OCLTopLevelEnvironment.AddVariable");
}

TQ4X_OCLSubEnvironment::TQ4X_OCLSubEnvironment(IntfPtr<IQ4X_OCLEnvironment> parent, IntfPtr<IInterface> context)
    : parent_(std::move(parent)), variables_(new TqsSortedInterfaceStrings), context_(std::move(context)) {
    QS_ASSERT(parent_, kUnit);
}

// A local declaration hides one of the same name further out; the parent is asked only when this
// scope has none.
IntfPtr<IOclVariableDeclaration> TQ4X_OCLSubEnvironment::FindVariable(const std::string& name) {
    if (IntfPtr<IOclVariableDeclaration> local = FindLocalVariable(name)) return local;
    return parent_->FindVariable(name);
}

IntfPtr<IQ4X_ObjectType> TQ4X_OCLSubEnvironment::FindObjectType(IOclNameList* names) {
    return GetTopLevel()->FindObjectType(names);
}

void TQ4X_OCLSubEnvironment::AddVariable(IntfPtr<IOclVariableDeclaration> declaration) {
    QS_ASSERT(declaration, kUnit);
    const std::string name = declaration->GetName();
    // Declaring a name again replaces the earlier declaration in this scope only; one of the same
    // name in a parent is hidden, not changed.
    const int index = variables_->IndexOf(name);
    if (index >= 0)
        variables_->SetInterface(index, IntfPtr<IInterface>(declaration.get()));
    else
        variables_->AddWithInterface(name, IntfPtr<IInterface>(declaration.get()));
}

// Looks in this scope alone. A null answer is what sends FindVariable on to the parent.
IntfPtr<IOclVariableDeclaration> TQ4X_OCLSubEnvironment::FindLocalVariable(const std::string& name) {
    return Supports<IOclVariableDeclaration>(variables_->InterfaceOf(name).get());
}

}  // namespace vessaro
