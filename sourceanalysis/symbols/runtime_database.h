#pragma once
// The run-time database (.Q4R): a storage database holding the library
// symbol table, written by a help build and opened read-only by the browser,
// which also reads the stored inheritance diagrams of the optional diagram
// sub-storages (runtime_database_names.h).

#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/string_list.h"
#include "platform/storage_database.h"
#include "platform/storage_names.h"
#include "platform/structured_storage.h"

namespace vessaro {

class TL1OPascalSymbolTable;
class TqsTreeDiagram;

class TL1Vessaro_RunTimeDatabase : public TqsStorageDatabase {
public:
    // Expects the version record of the run-time database; an older file is
    // not recreated.
    TL1Vessaro_RunTimeDatabase();
    // Detaches (committing a file open for writing) and frees the table, the
    // cached diagrams and the diagram sub-storages. A failing commit here is
    // logged; call Detach first to see it.
    ~TL1Vessaro_RunTimeDatabase() override;

    std::string_view ClassName() const override { return "TL1Vessaro_RunTimeDatabase"; }

    // Null once taken, or when loading failed.
    TL1OPascalSymbolTable* SymbolTable() const { return symbolTable_.get(); }
    // The caller owns the table; the database is left without one.
    std::unique_ptr<TL1OPascalSymbolTable> TakeSymbolTable();

    // Replaces the table by the one stored in "_symboltable", with its
    // merged lists built. On failure the database holds no table.
    void LoadSymbolTable();
    // The storage database's detach, then the diagram sub-storages are
    // released.
    void Detach() override;

    // The diagram sub-storage of that direction, kept open until Detach. A
    // read-only database gives null when the file has none; a writable one
    // opens or creates it.
    TqsStorage* GetHorizontalDiagramStorage();
    TqsStorage* GetVerticalDiagramStorage();
    // "H#" + name or "V#" + name.
    static std::string GetDiagramCacheKey(const std::string& name, bool horizontal);
    // The stored diagram of the class in that direction's sub-storage (long
    // names mapped through its "_sys__SubItemsList"), cached under its root's
    // name; null, without a message, when there is none or it cannot be
    // read. The database keeps the diagram.
    TqsTreeDiagram* LoadTreeDiagram(const std::string& className, bool horizontal);

protected:
    TL1OPascalSymbolTable& Table();

private:
    TqsStorage* GetDiagramStorage(bool horizontal);
    void ReleaseDiagramStorages();

    std::unique_ptr<TL1OPascalSymbolTable> symbolTable_;
    std::unique_ptr<TqsStorage> horizontalStorage_;
    std::unique_ptr<TqsStorage> verticalStorage_;
    // Cache keys with the diagrams, which the cache owns; kept sorted.
    TStringList diagramCache_;
    TqsStorage_SubItemNames_Server horizontalNames_;
    TqsStorage_SubItemNames_Server verticalNames_;
};

}  // namespace vessaro
