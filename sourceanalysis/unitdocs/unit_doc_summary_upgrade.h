#pragma once
// Upgrading unit docs written before summaries were elements of their own:
// the first sentence of each description becomes the summary.

namespace vessaro {

class TqsBinaryUnitDoc;

// Splits the summary from the description of the unit doc itself, of every
// class and interface with their properties, method overloads and events, of
// every routine overload, and of every type, variable, constant and resource
// string, inside the logger task "Splitting <Summary> from <Desc> for
// unitdoc: " and the unit doc's name. Group items keep their own tags.
void UpgradeSummaries(TqsBinaryUnitDoc* binaryUnitDoc);

}  // namespace vessaro
