// The run-time database (.Q4R) as the browser opens it: read-only, its
// symbol table loaded and listed, and the stored diagrams of its classes
// read in both directions.

#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"

namespace vessaro::fuzz {

int RuntimeDatabase(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.Q4R", AsText(data, size));
    Expect([&] {
        TL1Vessaro_RunTimeDatabase database;
        database.Attach(file, false, true);
        database.LoadSymbolTable();
        std::istringstream dump(DumpSymbolTable(*database.SymbolTable()));
        // "  class TName(TAncestor)": every class's diagram, as the browser asks.
        int asked = 0;
        for (std::string line; std::getline(dump, line) && asked < 50;) {
            if (line.rfind("  class ", 0) != 0) continue;
            const std::string name = line.substr(8, line.find('(') - 8);
            database.LoadTreeDiagram(name, true);
            database.LoadTreeDiagram(name, false);
            ++asked;
        }
        database.Detach();
    });
    return 0;
}

}  // namespace vessaro::fuzz
