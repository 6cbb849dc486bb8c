#pragma once
// The kit's own object classes (bare and styled vertices and edges) with
// their readers, for the object-class registry.

#include "browser/diagramkit/class_registries.h"

namespace vessaro {

const TDCObjectClass& CustomVertexClass();
const TDCObjectClass& VertexClass();
const TDCObjectClass& CustomEdgeClass();
const TDCObjectClass& EdgeClass();

// Registers the four classes (and so the base TDCObject).
void RegisterKitObjectClasses(TDCObjectClassRegistry& registry);

}  // namespace vessaro
