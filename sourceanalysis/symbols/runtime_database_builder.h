#pragma once
// Building the run-time database: the library symbol table filled from the
// parsed units of a help build, written to the stream "_symboltable".

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sourceanalysis/symbols/runtime_database.h"

namespace vessaro {

class IQ4RIncludeCalculator;
class IQ4RUnitStructure;
class IQ4XStatusReporter;
class TL1OPascalSymbolTable_Unit;
class TOPascal_Unit;

// Called for every unit put into the table, with its table entry.
using UnitAddedEvent = std::function<void(TOPascal_Unit* unit, TL1OPascalSymbolTable_Unit* tableUnit)>;

struct RunTimeDatabaseCallbacks {
    UnitAddedEvent OnUnitAdded;
    UnitAddedEvent OnUnitAdded2;
};

class TL1Vessaro_RunTimeDatabaseBuilder : public TL1Vessaro_RunTimeDatabase {
public:
    // Unlike the reader, asks whether to recreate an older file (through the
    // user-interface host; the headless host of batch runs answers OK).
    TL1Vessaro_RunTimeDatabaseBuilder();

    std::string_view ClassName() const override { return "TL1Vessaro_RunTimeDatabaseBuilder"; }

    // Fills the symbol table from the units whose file names are listed,
    // found in the unit source. A name without a unit is logged as a bug and
    // left out. With onlyIncluded, units and declarations hidden from the
    // help are left out; class members are those the member filter includes.
    // The status reporter may be null.
    void Build(const TStringList& unitNames, IQ4RUnitStructure* unitSource, IQ4XStatusReporter* statusReporter,
               IQ4RIncludeCalculator* memberFilter, bool onlyIncluded);
    // Writes the symbol table into that stream of the root storage.
    void Save(const std::string& streamName);
    // Build, then Save into "_symboltable".
    void BuildAndSave(const TStringList& unitNames, IQ4RUnitStructure* unitSource,
                      IQ4XStatusReporter* statusReporter, IQ4RIncludeCalculator* memberFilter, bool onlyIncluded);

    UnitAddedEvent OnUnitAdded;
    UnitAddedEvent OnUnitAdded2;

private:
    // The unit's entry, not yet in a table; reads only the unit and the
    // filter, so that entries are made on any thread.
    static std::unique_ptr<TL1OPascalSymbolTable_Unit> UnitEntry(const TOPascal_Unit& unit,
                                                                 IQ4RIncludeCalculator& memberFilter,
                                                                 bool onlyIncluded);
};

// Builds a new symbol table (the caller owns it and builds its merged lists
// before use). With writeFile the table is also written into the file,
// which is created when missing; other streams of a file of the current
// version stay. A cancelled recreate question stops silently (EAbort).
std::unique_ptr<TL1OPascalSymbolTable> BuildRunTimeDatabase(bool writeFile, const std::string& fileName,
                                                            const TStringList& unitNames,
                                                            IQ4RUnitStructure* unitSource,
                                                            IQ4XStatusReporter* statusReporter,
                                                            const RunTimeDatabaseCallbacks& callbacks,
                                                            IQ4RIncludeCalculator* memberFilter, bool onlyIncluded);

}  // namespace vessaro
