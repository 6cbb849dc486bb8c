#pragma once
// The browser object: owns the run-time database that is open, reads its
// symbol table and hands out the inheritance diagrams, stored in the file or
// built from the table.

#include <memory>
#include <string>

#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

class TL1OPascalSymbolTable;
class TL1Vessaro_RunTimeDatabase;
class TStringList;

// Builds the class and interface hierarchies from a symbol table and the
// diagram of one class or interface from them.
class IBrowserDiagramBuilding {
public:
    virtual ~IBrowserDiagramBuilding() = default;
    virtual void BuildHierarchies(const TL1OPascalSymbolTable& table) = 0;
    // Null when the name is not in the hierarchy.
    virtual std::unique_ptr<TqsTreeDiagram> GetClassDiagram(const std::string& name, bool horizontal) = 0;
    virtual std::unique_ptr<TqsTreeDiagram> GetInterfaceDiagram(const std::string& name, bool horizontal) = 0;
};

// A diagram handed out: one the database keeps (stored in the file), or one
// built for the caller, who then owns it.
struct TBrowserDiagram {
    TqsTreeDiagram* diagram = nullptr;
    std::unique_ptr<TqsTreeDiagram> built;
};

class TqsVessaroBrowser {
public:
    TqsVessaroBrowser();
    ~TqsVessaroBrowser();
    TqsVessaroBrowser(const TqsVessaroBrowser&) = delete;
    TqsVessaroBrowser& operator=(const TqsVessaroBrowser&) = delete;

    // Replaces the holder of the hierarchies (the browser makes its own,
    // TL1Q4RBrowser_DiagramBuilding). Without one, no diagram is built and
    // Connect builds no hierarchies.
    void SetDiagramBuilding(std::unique_ptr<IBrowserDiagramBuilding> building);

    // Opens the file read-only (with its version check), loads the symbol
    // table and closes the file again, touching nothing the browser holds.
    // Every failure passes to the caller, as does a file without a table.
    std::unique_ptr<TL1Vessaro_RunTimeDatabase> Open(const std::string& fileName) const;
    // Builds the hierarchies of an opened database and then frees the
    // database held before for it. When the building fails, the browser
    // keeps what it held.
    void Adopt(std::unique_ptr<TL1Vessaro_RunTimeDatabase> database);
    // Open, then Adopt: a failure leaves the database before whole.
    void Connect(const std::string& fileName);
    // The open database's table; null before the first good Connect.
    TL1OPascalSymbolTable* GetSymbolTable() const;
    // The stored diagram of the class when the file holds one (read again
    // from the file, which is closed afterwards), else the built one; a
    // file that can no longer be opened raises.
    TBrowserDiagram GetTreeDiagram(const std::string& className, bool horizontal);
    // Interfaces are always built.
    TBrowserDiagram GetInterfaceTreeDiagram(const std::string& interfaceName, bool horizontal);
    // The table-wide routines: a name declared once plainly, a name declared
    // in several units once per unit as "Name (Unit)", sorted by unit.
    void AddRoutineNamesWithUnits(TStringList& target) const;

private:
    std::unique_ptr<TL1Vessaro_RunTimeDatabase> database_;
    std::unique_ptr<IBrowserDiagramBuilding> diagramBuilding_;
};

}  // namespace vessaro
