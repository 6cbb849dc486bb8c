/*
 * Sets up the version record a database file is checked against, owns the symbol table and hands
 * out the two diagram sub-storages. A sub-storage is opened on first request and then held in its
 * member, so later requests return the same pointer until Detach resets it. The table can be moved
 * out once, after which Table() asserts.
 */
#include "sourceanalysis/symbols/runtime_database.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_names.h"

namespace vessaro {

TL1Vessaro_RunTimeDatabase::TL1Vessaro_RunTimeDatabase() : symbolTable_(std::make_unique<TL1OPascalSymbolTable>()) {
    ExpectedInfo().SetName(kRunTimeDatabaseName);
    ExpectedInfo().SetVersion(kRunTimeDatabaseVersion);
    ExpectedInfo().SetSecondNumber(kRunTimeDatabaseSecondNumber);
    ExpectedInfo().SetRecreateWithQuestion(false);
}

TL1Vessaro_RunTimeDatabase::~TL1Vessaro_RunTimeDatabase() {
    try {
        // An exception leaving a destructor would end the program, so a failing detach is only
        // logged. Inside a destructor the virtual call stops at this class's Detach, even for a
        // derived object.
        Detach();
    } catch (const std::exception& e) {
        Logger().LogUserWarning(std::string("Closing the run-time database ") + FileName() + " failed: " + e.what());
    }
    // The list holds plain object pointers, so the diagrams are deleted by hand, also after a
    // failed detach.
    for (int i = 0; i < diagramCache_.Count(); ++i) delete diagramCache_.Objects(i);
}

std::unique_ptr<TL1OPascalSymbolTable> TL1Vessaro_RunTimeDatabase::TakeSymbolTable() {
    return std::move(symbolTable_);
}

TL1OPascalSymbolTable& TL1Vessaro_RunTimeDatabase::Table() {
    QS_ASSERT(symbolTable_ != nullptr, "L1VessaroRunTimeDatabase");
    return *symbolTable_;
}

void TL1Vessaro_RunTimeDatabase::Detach() {
    // If the base detach throws, the sub-storages stay open until a later Detach or the
    // destruction of the members.
    TqsStorageDatabase::Detach();
    ReleaseDiagramStorages();
}

void TL1Vessaro_RunTimeDatabase::ReleaseDiagramStorages() {
    horizontalStorage_.reset();
    verticalStorage_.reset();
}

TqsStorage* TL1Vessaro_RunTimeDatabase::GetHorizontalDiagramStorage() { return GetDiagramStorage(true); }

TqsStorage* TL1Vessaro_RunTimeDatabase::GetVerticalDiagramStorage() { return GetDiagramStorage(false); }

TqsStorage* TL1Vessaro_RunTimeDatabase::GetDiagramStorage(bool horizontal) {
    // A reference, so that the assignments below fill the member itself.
    std::unique_ptr<TqsStorage>& storage = horizontal ? horizontalStorage_ : verticalStorage_;
    if (storage) return storage.get();
    const std::string name = horizontal ? kHorizontalDiagramsStorageName : kVerticalDiagramsStorageName;
    TqsRootStorage* root = GetRootStorage();
    if (ReadOnly()) {
        // The missing sub-storage is not remembered: the next call looks again.
        if (!root->HasSubStorage(name)) return nullptr;
        storage = root->OpenSubStorage(name, StorageAccessMode::Read);
    } else {
        storage = root->OpenOrCreateSubStorage(name, StorageAccessMode::ReadWrite);
    }
    CheckAssigned(storage.get(), horizontal
                                     ? "Couldn't open SubStorage for Horizontal class diagrams in the runtime database"
                                     : "Couldn't open SubStorage for Vertical class diagrams in the runtime database");
    return storage.get();
}

std::string TL1Vessaro_RunTimeDatabase::GetDiagramCacheKey(const std::string& name, bool horizontal) {
    return (horizontal ? "H#" : "V#") + name;
}

}  // namespace vessaro
