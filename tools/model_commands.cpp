/*
 * Registers the command that reads a whole file into memory, loads one unit from it with the filer
 * and prints that unit as indented text.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/model_dump.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

void AddModelCommands(CommandTable& table) {
    table.push_back({"model dump", "<file>", "print a unit stored with the filer as indented text", 1,
                     [](const std::vector<std::string>& args, std::ostream& out) {
                         MemoryStream stream(ReadFileBytes(args[0]));
                         std::unique_ptr<TOPascal_Unit> unit = L1LoadObjectFromDelphiStream<TOPascal_Unit>(&stream);
                         out << DumpUnit(*unit);
                         // The file should end where the unit ends. Bytes left over are counted in
                         // the output and turn the answer into 1, though the unit has been printed
                         // by then.
                         if (stream.BytesLeft() > 0) {
                             out << "(" << stream.BytesLeft() << " bytes after the unit)\n";
                             return 1;
                         }
                         return 0;
                     }});
}

}  // namespace vessaro::tool
