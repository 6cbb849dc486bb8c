#pragma once
// The two parser settings of a project parse: one for parsing the project's
// units fully, one for reading other units' interfaces. Both take the
// project's defines, send messages to the parse's list, ask the parse's
// unit registry about other units and share one file-name resolver over the
// project's search list.

#include <memory>
#include <string>

#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/project_services.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"

namespace vessaro {

class CheckedUnitRecords;
class DirectoryListingCache;
class TL0UnitsInfo;

struct ProjectParserSettings {
    IntfPtr<IqsDelphiParserSettings> Full;
    IntfPtr<IqsDelphiParserSettings> UsesClauses;
};

// Appends the source directory of each of the project's source
// directories, in order, then the pieces of the search path of the
// project's Delphi version and of the common search path.
void AddProjectUnitSearchList(IVessaroProject& project, TStringList& list);

// Given listings, the resolver (and the look-ups of include files through
// it) reads each directory once while they live: pass one cache for the
// parse of the project's units and the later loads from the parsed-unit
// cache of the same build. Given checked records (the build's), both
// settings carry them: the records of the parsed-unit cache that the parse
// found current or stored are trusted by the build's later loads.
ProjectParserSettings MakeProjectParserSettings(IVessaroProject& project, IntfPtr<IqsProcessingMessages> messages,
                                                   const IntfPtr<TL0UnitsInfo>& registry,
                                                   std::shared_ptr<DirectoryListingCache> listings = nullptr,
                                                   std::shared_ptr<CheckedUnitRecords> checked = nullptr);

}  // namespace vessaro
