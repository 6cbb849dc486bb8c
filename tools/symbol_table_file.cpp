// Reading the symbol table of a run-time database file.

#include "tools/symbol_table_file.h"

#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"

namespace vessaro::tool {

std::unique_ptr<TL1OPascalSymbolTable> LoadSymbolTableFile(const std::string& fileName) {
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(fileName, false, true);
    database.LoadSymbolTable();
    std::unique_ptr<TL1OPascalSymbolTable> table = database.TakeSymbolTable();
    database.Detach();
    return table;
}

}  // namespace vessaro::tool
