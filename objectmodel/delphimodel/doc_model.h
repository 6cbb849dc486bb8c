#pragma once
// Typed access to the object-model namespace "Doc": the Doc object that
// documents an item of the Delphi model, with its summary and description.
// Members keep what they look up, as those of delphi_model.h do.

#include <string>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

// The namespace "Doc", kept; a missing one raises.
IntfPtr<IQ4X_ObjectModelNamespace> FindDocNamespace();

class TDoc_Doc {
public:
    TDoc_Doc() = delete;
    static IntfPtr<IQ4X_ObjectType> ObjectType();
    static IntfPtr<IQ4X_Object> CreateInstance();
    static void SetSummary(IQ4X_Object* object, const std::string& summary);
    static void SetDesc(IQ4X_Object* object, const std::string& desc);
};

}  // namespace vessaro
