#pragma once
// Copies documentation tags into redeclared properties and events and into
// the events of an event type: a member without documentation of its own
// takes all of its ancestor's, one with its own takes only the parameters it
// lacks.

#include "foundation/base/object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/property_doc_inheritance_handler.h"

namespace vessaro {

// The tag types a member takes: all but ttEvent, ttCustomID and ttHide.
TJavaDocTagTypes InheritedDocTagTypes();

class TSimple_PropertyDocInheritanceHandler final : public TInterfacedObject,
                                                    public IPropertyDocInheritanceHandler {
public:
    // Nothing without tags on the ancestor's member. A member that has a tag
    // of an inherited type only gains the ancestor's parameter tags whose
    // names it lacks (when both have parameter tags); any other member takes
    // every inherited type of tag it has none of.
    void InheritFromAncestorMember(TOPascal_Property* ancestorMember, TOPascal_Property* member) override;
    // Nothing unless the event type has parameter tags. An event with
    // parameter tags gains those whose names it lacks; any other event takes
    // them all.
    void InheritFromEventType(TOPascal_EventType* eventType, TOPascal_Event* event) override;
};

}  // namespace vessaro
