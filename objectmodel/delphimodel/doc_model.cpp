/*
 * Reaches the Doc object type and its text properties by name, each function keeping its own
 * result in a local static. The type is searched in the kept namespace, while the setters find
 * their property through the object they are given and need no earlier call.
 */
#include "objectmodel/delphimodel/doc_model.h"

#include "objectmodel/delphimodel/typed_model_support.h"

namespace vessaro {

IntfPtr<IQ4X_ObjectModelNamespace> FindDocNamespace() {
    static TKeptModelLookup<IQ4X_ObjectModelNamespace> kept;
    return IntfPtr<IQ4X_ObjectModelNamespace>(KeptNamespace(kept, "Doc"));
}

IntfPtr<IQ4X_ObjectType> TDoc_Doc::ObjectType() {
    // The namespace is an argument below, so its lookup runs on every call, even when the type is
    // already kept.
    static TKeptModelLookup<IQ4X_ObjectType> kept;
    return IntfPtr<IQ4X_ObjectType>(KeptObjectType(kept, FindDocNamespace().get(), "Doc"));
}

IntfPtr<IQ4X_Object> TDoc_Doc::CreateInstance() { return ObjectType()->CreateInstance(); }

void TDoc_Doc::SetSummary(IQ4X_Object* object, const std::string& summary) {
    static TKeptModelLookup<IQ4X_Property_String> kept;
    KeptRelation(kept, object, "Summary", "a String property")->SetAsString(object, summary);
}

void TDoc_Doc::SetDesc(IQ4X_Object* object, const std::string& desc) {
    static TKeptModelLookup<IQ4X_Property_String> kept;
    KeptRelation(kept, object, "Desc", "a String property")->SetAsString(object, desc);
}

}  // namespace vessaro
