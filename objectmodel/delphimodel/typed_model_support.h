#pragma once
// The helpers behind the typed access to the "Delphi" and "Doc" models:
// finding a relation on an object's type, and keeping a namespace, object
// type or relation once found.

#include <string>

#include "objectmodel/delphimodel/kept_model_lookups.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

// The relation of that name on the object's type (inherited ones included);
// a type without it raises the type's must-find error. Null is an assertion
// failure.
IntfPtr<IQ4X_Property> MustFindProperty(IQ4X_Object* object, const std::string& relationName);

// The namespace of that name, kept; a missing one raises the service's
// must-find error.
IQ4X_ObjectModelNamespace* KeptNamespace(TKeptModelLookup<IQ4X_ObjectModelNamespace>& kept, const char* name);
// The type of that name in the namespace, kept.
IQ4X_ObjectType* KeptObjectType(TKeptModelLookup<IQ4X_ObjectType>& kept, IQ4X_ObjectModelNamespace* nameSpace,
                                const char* typeName);

// Raised when a relation found by name is not of the kind its caller needs.
[[noreturn]] void RaiseRelationOfOtherKind(IQ4X_Object* object, const char* relationName, const char* kind);

// The relation kept by this caller, found on the first object it is given
// and used for every later object, whatever its type.
template <class I>
I* KeptRelation(TKeptModelLookup<I>& kept, IQ4X_Object* object, const char* relationName, const char* kind) {
    if (I* found = kept.Get()) return found;
    const IntfPtr<IQ4X_Property> property = MustFindProperty(object, relationName);
    I* typed = dynamic_cast<I*>(property.get());
    if (!typed) RaiseRelationOfOtherKind(object, relationName, kind);
    return kept.Keep(typed);
}

}  // namespace vessaro
