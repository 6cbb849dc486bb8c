// The kit's object classes and their readers.

#include "browser/diagramkit/kit_classes.h"

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/vertex.h"

namespace vessaro {

namespace {

// The two lambdas forward to the static readers of Object and turn their result into a pointer to
// the base. The record keeps the address of the parent, not a copy, so the parent must outlive it.
template <class Object>
TDCObjectClass MakeObjectClass(const char* name, const TDCObjectClass& parent) {
    return {name, &parent,
            [](TDCValueReader& reader, const TDCReadContext& context) -> std::unique_ptr<TDCObject> {
                return Object::CreateFromData(reader, context);
            },
            [](TDCTextReader& reader, const TDCReadContext& context) -> std::unique_ptr<TDCObject> {
                return Object::CreateFromText(reader, context);
            }};
}

}  // namespace

const TDCObjectClass& CustomVertexClass() {
    // Built on the first call and kept for the rest of the program, so the address stays valid for
    // TDCVertex, which points to it as its parent.
    static const TDCObjectClass objectClass = MakeObjectClass<TDCCustomVertex>("TDCCustomVertex", DCObjectClass());
    return objectClass;
}

const TDCObjectClass& VertexClass() {
    static const TDCObjectClass objectClass = MakeObjectClass<TDCVertex>("TDCVertex", CustomVertexClass());
    return objectClass;
}

const TDCObjectClass& CustomEdgeClass() {
    static const TDCObjectClass objectClass = MakeObjectClass<TDCCustomEdge>("TDCCustomEdge", DCObjectClass());
    return objectClass;
}

const TDCObjectClass& EdgeClass() {
    static const TDCObjectClass objectClass = MakeObjectClass<TDCEdge>("TDCEdge", CustomEdgeClass());
    return objectClass;
}

// Only the styled classes are handed over; the bare ones are reached through their parent
// pointers.
void RegisterKitObjectClasses(TDCObjectClassRegistry& registry) {
    registry.RegisterObjectClass(VertexClass());
    registry.RegisterObjectClass(EdgeClass());
}

}  // namespace vessaro
