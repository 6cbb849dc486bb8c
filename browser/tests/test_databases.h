#pragma once
// Run-time databases written for the browser's tests: a small library and
// the named damages a hostile or broken file may bring.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/storage_database.h"
#include "platform/structured_storage.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"
#include "sourceanalysis/symbols/runtime_database_names.h"

namespace vessaro::browser_tests {

// Two units: UnitA with Apply, Build and TBase (a public property), UnitB
// with Build, Count, TDerived(TBase), IShape, a type, a variable, a
// constant and a resource string.
inline void FillSmallLibrary(TL1OPascalSymbolTable& table) {
    TL1OPascalSymbolTable_Unit* unitB = table.AddUnit("UnitB");
    unitB->AddRoutine("Count");
    unitB->AddRoutine("Build");
    unitB->AddClass("TDerived")->AncestorName = "TBase";
    unitB->AddInterface("IShape")->AddMethod("Draw", 0x02);
    unitB->AddOtherType("TKind");
    unitB->AddVariable("Current");
    unitB->AddConstant("MaxCount");
    unitB->AddResourceString("SNoShape");
    TL1OPascalSymbolTable_Unit* unitA = table.AddUnit("UnitA");
    unitA->AddRoutine("Build");
    unitA->AddRoutine("Apply");
    TL1OPascalSymbolTable_Class* base = unitA->AddClass("TBase");
    base->AncestorName = "TObject";
    base->AddProperty("Width", 0x02);
    base->AddMethod("Paint", 0x0A);
    base->AddEvent("OnPaint", 0x03);
}

// A database holding the table of fill, as a help build writes it.
inline void WriteDatabase(const std::string& file, const std::function<void(TL1OPascalSymbolTable&)>& fill) {
    TL1OPascalSymbolTable table;
    fill(table);
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(file, true, false);
    L1SaveObjectToItsOwnStream(&table, database.GetRootStorage(), kSymbolTableStreamName);
    database.Detach();
}

inline void WriteSmallLibrary(const std::string& file) { WriteDatabase(file, FillSmallLibrary); }

// A compound file with the version record given and, when symbolTable is
// not empty, these bytes as the stream "_symboltable".
inline void WriteRawDatabase(const std::string& file, int version, const std::string& symbolTable) {
    TqsStorageDatabase database;
    database.ExpectedInfo().SetName(kRunTimeDatabaseName);
    database.ExpectedInfo().SetVersion(version);
    database.Attach(file, true, false);
    if (!symbolTable.empty()) {
        auto stream = database.GetRootStorage()->CreateStream(kSymbolTableStreamName, StorageAccessMode::ReadWrite);
        stream->Stream()->Write(symbolTable.data(), static_cast<std::int32_t>(symbolTable.size()));
    }
    database.Detach();
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Int32(std::int32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace vessaro::browser_tests
