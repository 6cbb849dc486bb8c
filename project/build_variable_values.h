#pragma once
// A build variable's value as the interface a task wants, whether the
// variable keeps an object (a structure that is not reference counted, such
// as the topic structure) or an interface.

#include <string>

#include "foundation/base/object.h"
#include "framework/components/named_value.h"
#include "project/build_variables.h"

namespace vessaro {

// Nil when there is no such variable or its value is not of that kind.
template <class I>
IntfPtr<I> FindVariableAs(IQ4RBuildProcess_Variables& variables, const std::string& name) {
    const IntfPtr<IQ4XSimpleNamedValue> value = variables.FindVariable(name);
    if (!value) return nullptr;
    if (value->GetKind() == TQ4XSimpleNamedValue::kObjectKind) return IntfPtr<I>(dynamic_cast<I*>(value->GetObject()));
    return Supports<I>(value->GetInterface().get());
}

}  // namespace vessaro
