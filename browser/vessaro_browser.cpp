// The browser object: the open run-time database and its diagrams.

#include "browser/vessaro_browser.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "browser/diagram_building.h"
#include "foundation/base/errors.h"
#include "foundation/files/regular_file.h"
#include "foundation/base/string_list.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"

namespace vessaro {

// Holds one loaded run-time database and the diagram building fed from its symbol table. Connect
// loads a file into a separate database and swaps it in at the end. The file stays detached
// between calls; a class diagram request attaches it again just for the read, and turns to the
// building when nothing is stored.
TqsVessaroBrowser::TqsVessaroBrowser() : diagramBuilding_(std::make_unique<TL1Q4RBrowser_DiagramBuilding>()) {}

// Defined here because the header only declares the database type, which must be complete to be
// deleted. The building goes first, before the table it was built from.
TqsVessaroBrowser::~TqsVessaroBrowser() {
    diagramBuilding_.reset();
    database_.reset();
}

// The new building is not fed from a database already held; it gets its hierarchies at the next
// Adopt.
void TqsVessaroBrowser::SetDiagramBuilding(std::unique_ptr<IBrowserDiagramBuilding> building) {
    diagramBuilding_ = std::move(building);
}

std::unique_ptr<TL1Vessaro_RunTimeDatabase> TqsVessaroBrowser::Open(const std::string& fileName) const {
    // The storage layer would take a folder for a missing file.
    std::error_code ignored;
    if (std::filesystem::is_directory(fileName, ignored))
        throw EFileError(fileName + " is a folder, not a run-time database file.");
    // Nor a FIFO or device, which the storage layer would wait on or refuse
    // with its own words.
    if (std::filesystem::exists(fileName, ignored)) {
        // A missing file skips this check and goes on to Attach.
        const RegularFileOpening opening = OpenRegularFile(fileName, O_RDONLY);
        if (!opening) throw EFileError("Cannot open file \"" + fileName + "\". " + opening.Problem());
        ::close(opening.fd);
    }
    auto database = std::make_unique<TL1Vessaro_RunTimeDatabase>();
    // A failure frees the new database, which closes its file.
    database->Attach(fileName, false, true);
    database->LoadSymbolTable();
    // The table is in memory by now, so it can be checked and used with the file detached.
    database->Detach();
    if (!database->SymbolTable()) RaiseUnknownError("U_VessaroBrowser", "The database holds no symbol table.");
    return database;
}

// The database must hold a symbol table, since it is dereferenced unchecked; Open refuses one
// without.
void TqsVessaroBrowser::Adopt(std::unique_ptr<TL1Vessaro_RunTimeDatabase> database) {
    // The building replaces its forests only once both are built.
    if (diagramBuilding_) diagramBuilding_->BuildHierarchies(*database->SymbolTable());
    database_ = std::move(database);
}

void TqsVessaroBrowser::Connect(const std::string& fileName) { Adopt(Open(fileName)); }

TL1OPascalSymbolTable* TqsVessaroBrowser::GetSymbolTable() const {
    return database_ ? database_->SymbolTable() : nullptr;
}

TBrowserDiagram TqsVessaroBrowser::GetTreeDiagram(const std::string& className, bool horizontal) {
    TBrowserDiagram result;
    if (database_) {
        // Outside the try block, so that only a successful attach is paired with a Detach.
        database_->EnsureAttached(false, true);
        try {
            result.diagram = database_->LoadTreeDiagram(className, horizontal);
        } catch (...) {
            database_->Detach();
            throw;
        }
        database_->Detach();
    }
    // Also reached when no database is held.
    if (!result.diagram && diagramBuilding_) {
        result.built = diagramBuilding_->GetClassDiagram(className, horizontal);
        result.diagram = result.built.get();
    }
    return result;
}

TBrowserDiagram TqsVessaroBrowser::GetInterfaceTreeDiagram(const std::string& interfaceName, bool horizontal) {
    TBrowserDiagram result;
    if (diagramBuilding_) {
        result.built = diagramBuilding_->GetInterfaceDiagram(interfaceName, horizontal);
        result.diagram = result.built.get();
    }
    return result;
}

void TqsVessaroBrowser::AddRoutineNamesWithUnits(TStringList& target) const {
    const TL1OPascalSymbolTable* table = GetSymbolTable();
    if (!table) return;
    const TStringList& routines = table->Routines();
    // Walks runs of equal names, so equal names must stand side by side. For Apply, Build, Build,
    // Count, the run at i = 1 ends at next = 3: Build goes out with its units, the other two
    // plainly.
    for (int i = 0; i < routines.Count();) {
        int next = i + 1;
        while (next < routines.Count() && routines.Compare(routines[next], routines[i]) == 0) ++next;
        if (next - i == 1)
            target.Add(routines[i]);
        else
            table->AddRoutineWithUnits(routines[i], target);
        i = next;
    }
}

}  // namespace vessaro
