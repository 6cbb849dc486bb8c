/*
 * Turns names into namespaces, object types and relations, and stores the first two in the slot
 * the caller passes. A slot is asked first and answers null when it is empty or was filled from an
 * earlier service; only then is the name searched, with must-find set.
 */
#include "objectmodel/delphimodel/typed_model_support.h"

#include "foundation/base/errors.h"
#include "objectmodel/object_models_access.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4R_TypedModelAccess";
}  // namespace

IntfPtr<IQ4X_Property> MustFindProperty(IQ4X_Object* object, const std::string& relationName) {
    QS_ASSERT(object, kUnit);
    return object->GetObjectType()->FindProperty(relationName, true);
}

IQ4X_ObjectModelNamespace* KeptNamespace(TKeptModelLookup<IQ4X_ObjectModelNamespace>& kept, const char* name) {
    if (IQ4X_ObjectModelNamespace* found = kept.Get()) return found;
    // The counted pointer of the search ends with this statement and the slot keeps a bare one, so
    // the service must go on holding the namespace.
    return kept.Keep(Q4X_GetObjectModels()->FindNamespace(name, true).get());
}

IQ4X_ObjectType* KeptObjectType(TKeptModelLookup<IQ4X_ObjectType>& kept, IQ4X_ObjectModelNamespace* nameSpace,
                                const char* typeName) {
    if (IQ4X_ObjectType* found = kept.Get()) return found;
    // Checked only on a miss, since a kept type is returned without using the namespace.
    QS_ASSERT(nameSpace, kUnit);
    return kept.Keep(nameSpace->FindObjectType(typeName, true).get());
}

void RaiseRelationOfOtherKind(IQ4X_Object* object, const char* relationName, const char* kind) {
    throw Exception("The property named: " + std::string(relationName) + " of the object type: " +
                    object->GetObjectType()->GetQualifiedName() + " is not " + kind);
}

}  // namespace vessaro
