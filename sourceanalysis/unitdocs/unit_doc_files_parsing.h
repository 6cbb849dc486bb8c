#pragma once
// Reading a list of unit-documentation files into the unit-doc cache ahead
// of a build, with progress shown on a status reporter.

namespace vessaro {

class IQ4RBinaryUnitDocsProvider;
class IQ4XStatusReporter;
class TStringList;

// Asks the provider for the unit doc of every file that exists (which reads
// and caches it), inside the logger task "Parsing UnitDoc files"; the
// reporter (which may be null) shows the file's index and name. A user's
// break stops between files. List and provider must be given.
void ParseUnitDocFiles(const TStringList* fileNames, IQ4RBinaryUnitDocsProvider* provider, bool forceParse,
                       IQ4XStatusReporter* statusReporter);

}  // namespace vessaro
