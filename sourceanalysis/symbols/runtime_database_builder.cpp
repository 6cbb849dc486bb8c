/*
 * Turns parsed units into symbol table entries and, on request, writes the table to a database
 * file. Build looks up the units, has UnitEntry make their entries on work threads, then adds the
 * entries to the table in name order and fires the callbacks. Save streams the finished table into
 * the root storage, so it needs an attached database, while Build alone does not.
 * BuildRunTimeDatabase runs the whole sequence and moves the table out before the builder is
 * destroyed.
 */
#include "sourceanalysis/symbols/runtime_database_builder.h"

#include <memory>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/info_byte_wrappers.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_names.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1VessaroRunTimeDatabase";

// Without onlyIncluded the object is not even asked and passes.
bool Passes(const TqsDocumentedPersistentObject& object, bool onlyIncluded) {
    return !onlyIncluded || object.IsIncluded();
}

std::uint8_t PropertyByte(const TOPascal_Property& property) {
    TQ4R_PropertyInfoByteWrapper wrapper;
    property.FillInfoByte(wrapper);
    return wrapper.Byte;
}

std::uint8_t EventByte(const TOPascal_Event& event) {
    TQ4R_EventInfoByteWrapper wrapper;
    event.FillInfoByte(wrapper);
    return wrapper.Byte;
}

// The byte describes the whole method group, since the table keeps one entry for a group and not
// one for each overload.
std::uint8_t MethodByte(const TOPascal_MethodGroup& group) {
    TQ4R_MethodInfoByteWrapper wrapper;
    group.FillInfoByte(wrapper);
    return wrapper.Byte;
}

// Ends the build: the status text is cleared and the logged task ended,
// whichever of the two fails.
void EndBuild(IQ4XStatusReporter* statusReporter) {
    // SetStatusText may throw. The task is ended on that path too, because a task left open would
    // unbalance the BeginTask and EndTask pairs of the log.
    try {
        if (statusReporter) statusReporter->SetStatusText({});
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

}  // namespace

TL1Vessaro_RunTimeDatabaseBuilder::TL1Vessaro_RunTimeDatabaseBuilder() {
    // The base constructor has already run and set this to false, so the value here wins.
    ExpectedInfo().SetRecreateWithQuestion(true);
}

void TL1Vessaro_RunTimeDatabaseBuilder::Build(const TStringList& unitNames, IQ4RUnitStructure* unitSource,
                                              IQ4XStatusReporter* statusReporter,
                                              IQ4RIncludeCalculator* memberFilter, bool onlyIncluded) {
    QS_ASSERT(memberFilter != nullptr, kUnit);
    // A missing unit source is accepted only with an empty name list, for which none of the code
    // below touches the pointer.
    QS_ASSERT(unitSource != nullptr || unitNames.Count() == 0, kUnit);
    Logger().BeginTask("Building Library Symbol Table (.Q4R file)", 0);
    try {
        if (statusReporter) {
            statusReporter->SetStatusText("Building library symbol table...");
            // Positions reported later are zero-based: with 3 names the maximum is 3 and the last
            // position is 2.
            statusReporter->SetMax(unitNames.Count());
        }
        // The units' entries are filled on the work threads and put into
        // the table on this one, in the order of the names.
        struct Piece {
            TOPascal_Unit* unit = nullptr;
            std::unique_ptr<TL1OPascalSymbolTable_Unit> entry;
        };
        // Sized in full before the threads start. Each index has its own slot and the vector never
        // grows, so threads can fill different slots without a lock.
        std::vector<Piece> pieces(static_cast<size_t>(unitNames.Count()));
        // The lookups run one after another on the calling thread, so the unit source is not used
        // by the work threads.
        for (int i = 0; i < unitNames.Count(); ++i)
            pieces[static_cast<size_t>(i)].unit = unitSource->FindUnitByFileName(unitNames[i]);
        RunSmallPiecesInOrder(
            unitNames.Count(),
            [&](int i) {
                Piece& piece = pieces[static_cast<size_t>(i)];
                // The entry stays null both for a name without a unit and for a unit that is
                // filtered out; the step below tells them apart by the unit pointer. The one
                // member filter is shared by the work threads, so its Include methods must stand
                // being called from several threads at once.
                if (piece.unit && Passes(*piece.unit, onlyIncluded))
                    piece.entry = UnitEntry(*piece.unit, *memberFilter, onlyIncluded);
            },
            [&](int i) {
                const std::string& name = unitNames[i];
                if (statusReporter) statusReporter->SetPosition(i);
                // The lookup is already done. The task is logged here so that the messages come in
                // name order, and it is marked as succeeded even when no unit was found.
                Logger().BeginTask("Finding unit: " + name, 0);
                TOPascal_Unit* unit = pieces[static_cast<size_t>(i)].unit;
                Logger().TaskSucceeded();
                Logger().EndTask();
                // A file the unit source knows as left out is expected to have no unit, so it is
                // skipped without a message. For other names a missing unit is logged and the
                // build goes on.
                if (!unit && unitSource->IsLeftOutFile(name)) return;
                if (!unit) {
                    Logger().LogBug("Couldn't open unit: " + name + " from unitdatabase.",
                                    std::string(ClassName()) + "BuildLibrarySymbolTable");
                    return;
                }
                Piece& piece = pieces[static_cast<size_t>(i)];
                // The unit exists but is hidden from the help, which is no error: no entry, no
                // callback, no message.
                if (!piece.entry) return;
                // The table takes ownership here, and the returned pointer is what the callbacks
                // receive. Callbacks therefore see an entry that already belongs to the table.
                TL1OPascalSymbolTable_Unit* entry = Table().AddUnit(std::move(piece.entry));
                if (OnUnitAdded) OnUnitAdded(unit, entry);
                if (OnUnitAdded2) OnUnitAdded2(unit, entry);
            });
    } catch (...) {
        // TaskSucceeded is skipped on this path, so the task ends without being marked as done.
        // Entries added before the failure stay in the table.
        EndBuild(statusReporter);
        throw;
    }
    Logger().TaskSucceeded();
    EndBuild(statusReporter);
}

std::unique_ptr<TL1OPascalSymbolTable_Unit> TL1Vessaro_RunTimeDatabaseBuilder::UnitEntry(
    const TOPascal_Unit& unit, IQ4RIncludeCalculator& memberFilter, bool onlyIncluded) {
    auto entry = std::make_unique<TL1OPascalSymbolTable_Unit>();
    entry->SetName(unit.Name);

    for (int i = 0; i < unit.ClassCount(); ++i) {
        const TOPascal_Class& source = *unit.GetClass(i);
        // A class that is left out takes its members with it, as the member loops are never
        // reached.
        if (!Passes(source, onlyIncluded)) continue;
        TL1OPascalSymbolTable_Class* target = entry->AddClass(source.Name);
        target->AncestorName = source.AncestorName;
        for (int m = 0; m < source.PropertyCount(); ++m) {
            const TOPascal_Property& property = *source.GetProperty(m);
            // For class members the filter alone decides; onlyIncluded is not consulted. A
            // property hidden from the help is therefore stored if the filter includes it.
            if (memberFilter.IncludeProperty(&property)) target->AddProperty(property.Name, PropertyByte(property));
        }
        for (int m = 0; m < source.MethodGroupCount(); ++m) {
            const TOPascal_MethodGroup& group = *source.GetMethodGroup(m);
            if (memberFilter.IncludeMethodGroup(&group)) target->AddMethod(group.Name, MethodByte(group));
        }
        for (int m = 0; m < source.EventCount(); ++m) {
            const TOPascal_Event& event = *source.GetEvent(m);
            if (memberFilter.IncludeEvent(&event)) target->AddEvent(event.Name, EventByte(event));
        }
    }

    // Interface members are taken by the inclusion test alone.
    for (int i = 0; i < unit.InterfaceCount(); ++i) {
        const TOPascal_Interface& source = *unit.GetInterface(i);
        if (!Passes(source, onlyIncluded)) continue;
        TL1OPascalSymbolTable_Interface* target = entry->AddInterface(source.Name);
        target->AncestorName = source.AncestorName;
        for (int m = 0; m < source.PropertyCount(); ++m) {
            const TOPascal_Property& property = *source.GetProperty(m);
            // With onlyIncluded false every interface property is stored, whereas a class property
            // would still have to get past the filter.
            if (Passes(property, onlyIncluded)) target->AddProperty(property.Name, PropertyByte(property));
        }
        for (int m = 0; m < source.MethodGroupCount(); ++m) {
            const TOPascal_MethodGroup& group = *source.GetMethodGroup(m);
            // Checked before the inclusion test, so an empty group is reported even when it would
            // have been left out.
            QS_ASSERT(group.MethodCount() > 0, kUnit);
            if (Passes(group, onlyIncluded)) target->AddMethod(group.Name, MethodByte(group));
        }
        for (int m = 0; m < source.EventCount(); ++m) {
            const TOPascal_Event& event = *source.GetEvent(m);
            if (Passes(event, onlyIncluded)) target->AddEvent(event.Name, EventByte(event));
        }
    }

    for (int i = 0; i < unit.RoutineGroupCount(); ++i) {
        const TOPascal_RoutineGroup& group = *unit.GetRoutineGroup(i);
        // A routine group gives a single entry, named after its first routine, so the group must
        // not be empty.
        if (Passes(group, onlyIncluded)) entry->AddRoutine(group.GetFirstRoutine()->GetRoutineName());
    }
    for (int i = 0; i < unit.OtherTypeCount(); ++i) {
        const TOPascal_OtherType& type = *unit.GetOtherType(i);
        if (Passes(type, onlyIncluded)) entry->AddOtherType(type.Name);
    }
    for (int i = 0; i < unit.VariableCount(); ++i) {
        const TOPascal_VariableDeclaration& variable = *unit.GetVariable(i);
        if (Passes(variable, onlyIncluded)) entry->AddVariable(variable.Name);
    }
    for (int i = 0; i < unit.ConstantCount(); ++i) {
        const TOPascal_Constant& constant = *unit.GetConstant(i);
        if (Passes(constant, onlyIncluded)) entry->AddConstant(constant.Name);
    }
    for (int i = 0; i < unit.ResourceStringCount(); ++i) {
        const TOPascal_ResourceString& resourceString = *unit.GetResourceString(i);
        if (Passes(resourceString, onlyIncluded)) entry->AddResourceString(resourceString.Name);
    }
    return entry;
}

void TL1Vessaro_RunTimeDatabaseBuilder::Save(const std::string& streamName) {
    const std::string section = "SaveLibrarySymbolTable: " + streamName;
    TracepaneClient().EnterSection(section);
    try {
        // Table() asserts that the table is still here, so saving has to come before
        // TakeSymbolTable.
        L1SaveObjectToItsOwnStream(&Table(), GetRootStorage(), streamName);
    } catch (...) {
        TracepaneClient().LeaveSection(section);
        throw;
    }
    TracepaneClient().LeaveSection(section);
}

void TL1Vessaro_RunTimeDatabaseBuilder::BuildAndSave(const TStringList& unitNames, IQ4RUnitStructure* unitSource,
                                                     IQ4XStatusReporter* statusReporter,
                                                     IQ4RIncludeCalculator* memberFilter, bool onlyIncluded) {
    // If this throws, Save is not reached and no partly filled table is written to the stream.
    Build(unitNames, unitSource, statusReporter, memberFilter, onlyIncluded);
    Save(kSymbolTableStreamName);
}

std::unique_ptr<TL1OPascalSymbolTable> BuildRunTimeDatabase(bool writeFile, const std::string& fileName,
                                                            const TStringList& unitNames,
                                                            IQ4RUnitStructure* unitSource,
                                                            IQ4XStatusReporter* statusReporter,
                                                            const RunTimeDatabaseCallbacks& callbacks,
                                                            IQ4RIncludeCalculator* memberFilter, bool onlyIncluded) {
    // Without a file the builder is never attached to one; the table then lives in memory only.
    std::unique_ptr<TL1Vessaro_RunTimeDatabaseBuilder> builder =
        writeFile ? TqsStorageDatabase::CreateAndAttach<TL1Vessaro_RunTimeDatabaseBuilder>(fileName, true)
                  : std::make_unique<TL1Vessaro_RunTimeDatabaseBuilder>();
    // Set before the build starts, since units are reported while they are being added. Either
    // callback may be empty, as Build tests them before calling.
    builder->OnUnitAdded = callbacks.OnUnitAdded;
    builder->OnUnitAdded2 = callbacks.OnUnitAdded2;
    if (writeFile) {
        builder->BuildAndSave(unitNames, unitSource, statusReporter, memberFilter, onlyIncluded);
        // Closing here, not in the destructor, lets a failing commit reach
        // the caller.
        builder->Detach();
    } else {
        builder->Build(unitNames, unitSource, statusReporter, memberFilter, onlyIncluded);
    }
    // Moving the table out lets it outlive the builder, which is destroyed on return. After an
    // exception above, the table is freed together with the builder.
    return builder->TakeSymbolTable();
}

}  // namespace vessaro
