// The filer's stored forms as the parsed-unit cache and the run-time
// database read them: the first byte chooses the form (a unit, a unit with
// its implementation, a tag list, a library symbol table, an inheritance
// diagram, a unit doc), the rest are its bytes. What reads must store, read
// back and store the same bytes.

#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/stored_forms_fuzzing.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro::fuzz {

namespace {

template <class T>
void ReadAndStoreAgain(std::string_view bytes, const char* what) {
    Expect([&] {
        std::unique_ptr<T> object = Loaded<T>(bytes);
        CheckStoredRoundTrip(*object, what);
    });
}

// A unit, then its implementation from the bytes after the first
// (little-endian 32-bit) length.
void ReadUnitWithImplementation(std::string_view bytes) {
    if (bytes.size() < 4) return;
    const std::size_t length = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8 |
                               static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[2])) << 16;
    bytes.remove_prefix(4);
    if (length > bytes.size()) return;
    Expect([&] {
        std::unique_ptr<TOPascal_Unit> unit = Loaded<TOPascal_Unit>(bytes.substr(0, length));
        unit->AttachImplementation(Loaded<TOPascal_UnitImplementation>(bytes.substr(length)));
        CheckStoredRoundTrip(*unit, "a unit with its implementation");
    });
}

void ReadSymbolTable(std::string_view bytes) {
    Expect([&] {
        std::unique_ptr<TL1OPascalSymbolTable> table = Loaded<TL1OPascalSymbolTable>(bytes);
        table->EnsureMergedLists();
        DumpSymbolTable(*table);
        CheckStoredRoundTrip(*table, "a symbol table");
    });
}

}  // namespace

int StoredForms(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    const std::string_view bytes = AsText(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: ReadAndStoreAgain<TOPascal_Unit>(bytes, "a unit"); break;
        case 1: ReadUnitWithImplementation(bytes); break;
        case 2: ReadAndStoreAgain<TJavaDocTags>(bytes, "a tag list"); break;
        case 3: ReadSymbolTable(bytes); break;
        case 4: ReadAndStoreAgain<TqsTreeDiagram>(bytes, "a diagram"); break;
        default: ReadAndStoreAgain<TqsBinaryUnitDoc>(bytes, "a unit doc"); break;
    }
    return 0;
}

}  // namespace vessaro::fuzz
