#pragma once
// The Delphi units of a project parsed as one project and handed back
// linked: the units-in-project parse through a parsed-unit cache, then the
// project's units as the cache now holds them, in one unit structure linked
// once. Whatever needs whole units of a project goes through here, so that
// the rules reaching across units hold: ancestors in other units, and
// properties and events redeclared from a class of another unit.

#include "foundation/base/object.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/project_services.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/units/units_in_project_parser.h"

namespace vessaro {

class IQ4RDelphiUnitsDatabase;

struct TqsProjectUnits {
    UnitsInProjectCounts Counts;
    // The project's units that the cache holds after the parse, each once,
    // linked. A unit that failed is not in it, nor is a file left out
    // because another file declares its unit (which it names).
    IntfPtr<TQ4RUnitStructure> Structure;
    // The registry of the parse: the event types of every unit met, used
    // units outside the project included.
    IntfPtr<IqsEventTypeProvider> EventTypes;
};

// Parses every unit file of the project in dependency order through the
// cache (see ParseUnitsInProject: source errors go to messages, progress to
// the status reporter, both required; a user break raises EQSBreak), then
// loads the project's units from the cache, without implementation, into a
// new structure in the project's order of files and links it.
TqsProjectUnits ParseProjectUnits(IVessaroProject* project, IQ4RDelphiUnitsDatabase& cache,
                                  IntfPtr<IqsProcessingMessages> messages,
                                  IntfPtr<IQ4XStatusReporter> statusReporter);

}  // namespace vessaro
