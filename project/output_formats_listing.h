#pragma once
// A plain-text listing of the declared output formats and output engines,
// for the diagnostics tool and its golden test.

#include <ostream>

namespace vessaro {

class IQ4XApplication;

// One line per format in category order:
//   format <name> id <ID> delphi <dir> <template> dbschema <dir> <template>
//     translator <path> toc <path>
// then one line per engine:
//   engine <name> format <format> kind <kind> browser yes|no symbols <translator>
//     node <node class ID> "<header>"
// "engine <name> (no info)" for an engine whose format was not declared; the
// node part is "node (none)" when the info-node system has no class for it.
void ListOutputFormatsAndEngines(IQ4XApplication& registry, std::ostream& out);

}  // namespace vessaro
