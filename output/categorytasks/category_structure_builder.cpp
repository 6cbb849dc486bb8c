// The walker that puts tagged symbols of the documented units into
// categories.

#include "output/categorytasks/category_structure_builder.h"

#include <memory>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/base/strings.h"
#include "foundation/host/break_check.h"
#include "framework/components/named_value.h"
#include "framework/components/project_services.h"
#include "framework/components/status_reporter.h"
#include "output/categories/category_interfaces.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

using Tag = TJavaDocTagType;
// Walks the source files of a build and turns the doc tags of their symbols into category entries.
// The task's entry point gathers the unit structure, the category system and the file list, then
// hands them to the overload that drives one walker over the files. The walker keeps the unit name
// and the current symbol as state: a visit sets the symbol first, and a new entry takes a clone of
// it. Declared categories must be loaded beforehand, since a name that is not found is warned of
// and made under the root.
constexpr const char* kUnit = "L1Vessaro_CategoryStructureBuilder";

// The texts of the tags of one multi-valued type, trimmed.
std::vector<std::string> TagTexts(const TJavaDocTags* tags, Tag type) {
    std::vector<std::string> texts;
    // A null tag set or a missing group gives an empty list, so callers can pass the tags of an
    // undocumented symbol as they are.
    if (const TJavaDocTagGroup* group = tags ? tags->FindGroup(type) : nullptr)
        for (int i = 0; i < group->Count(); ++i) texts.push_back(TrimText(group->GetTag(i)->Content));
    return texts;
}

// The text is passed on untrimmed, unlike the tag texts above; without a summary the entry's text
// is empty.
std::string SummaryOf(const TJavaDocTags* tags) {
    const TJavaDocTag* summary = tags ? tags->FindSingleTag(Tag::Summary) : nullptr;
    return summary ? summary->Content : std::string();
}

// Holds plain references to the unit structure and the category system, so both must outlive the
// walker. One instance can serve many files in turn because VisitFile sets the unit name and
// symbol afresh.
class TqsQ4RCategoryStructureBuilder {
public:
    TqsQ4RCategoryStructureBuilder(IQ4RUnitStructure& units, IqsCategorySystem& categories, bool includeImplementation)
        : units_(units), categories_(categories), includeImplementation_(includeImplementation) {}

    void VisitFile(const TqsCategorySourceFile& file) {
        unitName_ = file.UnitName;
        TOPascal_Unit* unit = units_.FindUnitByFileName(file.FullName);
        // A file the structure reports as left out is passed over silently; one it does not know
        // at all gets the warning below.
        if (!unit && units_.IsLeftOutFile(file.FullName)) return;
        if (!unit) {
            Logger().LogUserWarning("Unable to find unit (when building category structure): " + file.FullName);
            return;
        }
        // The symbol has to be set before VisitObject, which reads it when it makes an entry. The
        // unit comes first, so its entry stands ahead of its members' entries in a category they
        // share.
        symbol_.SetAsUnit(unitName_);
        VisitObject(*unit);
        // The order of these loops decides the order of entries within a category, and also the
        // order in which undeclared categories are made: one named by a variable is created before
        // one named by a routine.
        for (int i = 0; i < unit->OtherTypeCount(); ++i) VisitUnitLevel(TqsSymbolKind::OtherType, *unit->GetOtherType(i));
        for (int i = 0; i < unit->VariableCount(); ++i) VisitUnitLevel(TqsSymbolKind::Variable, *unit->GetVariable(i));
        for (int i = 0; i < unit->ConstantCount(); ++i) VisitUnitLevel(TqsSymbolKind::Constant, *unit->GetConstant(i));
        for (int i = 0; i < unit->ResourceStringCount(); ++i)
            VisitUnitLevel(TqsSymbolKind::ResourceString, *unit->GetResourceString(i));
        for (int i = 0; i < unit->ClassCount(); ++i) VisitClassOrInterface(*unit->GetClass(i), true);
        for (int i = 0; i < unit->InterfaceCount(); ++i) VisitClassOrInterface(*unit->GetInterface(i), false);
        for (int i = 0; i < unit->RoutineGroupCount(); ++i) {
            TOPascal_RoutineGroup& group = *unit->GetRoutineGroup(i);
            // The symbol is set through a callback, so VisitGroup can do it after its own
            // inclusion check and needs no knowledge of how unit routines and methods differ in
            // their qualified names.
            VisitGroup(TqsSymbolKind::Routine, group, [&] { symbol_.SetSymbol(TqsSymbolKind::Routine, unitName_, group.GetName()); });
        }
    }

private:
    template <class Object>
    void VisitUnitLevel(TqsSymbolKind kind, Object& object) {
        symbol_.SetSymbol(kind, unitName_, object.GetName());
        VisitObject(object);
    }

    void VisitClassOrInterface(TOPascal_ClassOrInterface& type, bool isClass) {
        // Returning here drops the members as well, so a tagged method of a type that is not
        // included gives no entry.
        if (!type.IsIncluded()) return;
        const std::string name = type.GetName();
        symbol_.SetSymbol(isClass ? TqsSymbolKind::Class : TqsSymbolKind::Interface, unitName_, name);
        VisitObject(type);
        // Picks the member's kind by its owner, so a property is recorded as ClassProperty in a
        // class and as InterfaceProperty in an interface.
        const auto memberKind = [isClass](TqsSymbolKind classKind, TqsSymbolKind interfaceKind) {
            return isClass ? classKind : interfaceKind;
        };
        const TqsSymbolKind propertyKind = memberKind(TqsSymbolKind::ClassProperty, TqsSymbolKind::InterfaceProperty);
        for (int i = 0; i < type.PropertyCount(); ++i) {
            TOPascal_Property& property = *type.GetProperty(i);
            symbol_.SetSymbol(propertyKind, unitName_, name, property.GetName());
            VisitObject(property);
        }
        const TqsSymbolKind methodKind = memberKind(TqsSymbolKind::ClassMethod, TqsSymbolKind::InterfaceMethod);
        for (int i = 0; i < type.MethodGroupCount(); ++i) {
            TOPascal_MethodGroup& group = *type.GetMethodGroup(i);
            VisitGroup(methodKind, group, [&] { symbol_.SetSymbol(methodKind, unitName_, name, group.GetName()); });
        }
        const TqsSymbolKind eventKind = memberKind(TqsSymbolKind::ClassEvent, TqsSymbolKind::InterfaceEvent);
        for (int i = 0; i < type.EventCount(); ++i) {
            TOPascal_Event& event = *type.GetEvent(i);
            symbol_.SetSymbol(eventKind, unitName_, name, event.GetName());
            VisitObject(event);
        }
    }

    IntfPtr<IqsCategoryEntry> NewEntry(const std::string& text) {
        IntfPtr<IqsCategoryEntry> entry = categories_.CreateEntry();
        // The entry takes ownership and the next visit overwrites symbol_, so the entry needs a
        // clone of its own.
        entry->SetSymbol(symbol_.Clone());
        entry->SetText(text);
        return entry;
    }

    // Adds the entry itself, not a copy, so one entry can stand in several categories. The last
    // argument is only a suffix for the warning text.
    void AddToNamedCategory(IqsCategoryEntry& entry, const std::string& name, const std::string& where) {
        if (const IntfPtr<IqsCategory> category = categories_.GetCategories()->FindCategory(name)) {
            category->AddEntry(&entry);
            return;
        }
        Logger().LogUserWarning("Reference to undefined category: " + name + "in unit: " + unitName_ + where);
        // The look-up has just failed, so this makes the category under the root. Later references
        // find it there: two symbols naming the same undeclared category give one warning.
        categories_.FindOrCreateCategory(name)->AddEntry(&entry);
    }

    void AddTodosAndBugs(const TJavaDocTags* tags) {
        if (includeImplementation_)
            for (const std::string& text : TagTexts(tags, Tag::Todo))
                categories_.FindOrCreateCategory("_Todo")->AddEntry(NewEntry(text).get());
        for (const std::string& text : TagTexts(tags, Tag::Bug))
            categories_.FindOrCreateCategory("_Bug")->AddEntry(NewEntry(text).get());
    }

    void VisitObject(TqsDocumentedPersistentObject& object) {
        const TJavaDocTags* tags = object.DocTags();
        if (!tags || !(tags->HasTag(Tag::Category) || tags->HasTag(Tag::Todo) || tags->HasTag(Tag::Bug))) return;
        if (!object.IsIncluded()) return;
        const std::vector<std::string> names = TagTexts(tags, Tag::Category);
        if (!names.empty()) {
            // One entry serves all categories the symbol names, so changing its text later would
            // show in each of them.
            const IntfPtr<IqsCategoryEntry> entry = NewEntry(SummaryOf(tags));
            for (const std::string& name : names) AddToNamedCategory(*entry, name, "");
        }
        AddTodosAndBugs(tags);
    }

    // Gives all overloads of one name a single shared entry: category names from the group and
    // from its members are merged, then the entry is added once to each.
    template <class SetSymbol>
    void VisitGroup(TqsSymbolKind, TOPascal_RoutineOrMethodGroup& group, SetSymbol setSymbol) {
        if (!group.IsIncluded()) return;
        setSymbol();
        std::vector<std::string> names;
        const auto collect = [&names](const TJavaDocTags* tags) {
            for (const std::string& name : TagTexts(tags, Tag::Category)) {
                bool present = false;
                // Names are compared ignoring case and the first spelling is kept: "Streams",
                // "streams", "Nowhere" becomes "Streams", "Nowhere". Without this the shared entry
                // would be added twice to "Streams".
                for (const std::string& held : names) present = present || AnsiSameText(held, name);
                if (!present) names.push_back(name);
            }
        };
        // The group's own tags are collected first, so their order and spelling take precedence
        // over those of the members.
        collect(group.DocTags());
        for (int i = 0; i < group.Count(); ++i) {
            const TJavaDocTags* tags = group.GetRoutineOrMethod(i)->DocTags();
            collect(tags);
            AddTodosAndBugs(tags);
        }
        if (names.empty()) return;
        // A lone routine supplies its own summary. With two or more overloads the group's summary
        // is used, which may be empty even when single overloads have one.
        const TJavaDocTags* textTags = group.Count() == 1 ? group.GetRoutineOrMethod(0)->DocTags() : group.DocTags();
        const IntfPtr<IqsCategoryEntry> entry = NewEntry(SummaryOf(textTags));
        for (const std::string& name : names) AddToNamedCategory(*entry, name, " in method/routine: " + group.GetName());
    }

    IQ4RUnitStructure& units_;
    IqsCategorySystem& categories_;
    bool includeImplementation_;
    std::string unitName_;
    TqsSymbolName symbol_;
};

}  // namespace

void BuildCategoryStructure(IQ4RUnitStructure& units, const std::vector<TqsCategorySourceFile>& files,
                            IqsCategorySystem& categories, bool includeImplementation, IQ4XStatusReporter& reporter) {
    TqsQ4RCategoryStructureBuilder builder(units, categories, includeImplementation);
    reporter.SetMax(static_cast<int>(files.size()));
    reporter.SetPosition(0);
    for (const TqsCategorySourceFile& file : files) {
        reporter.SetStatusText(file.UnitName);
        // An exception thrown here leaves the entries of the files visited so far in the
        // categories.
        ProcessMessagesAndCheckBreak();
        builder.VisitFile(file);
        // VisitFile returns normally for a skipped file too, so the position ends at the number of
        // files.
        reporter.StepPosition();
    }
}

void BuildCategoryStructure(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IVessaroProject> project = args->GetProject();
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask();
    QS_ASSERT(project && task && task->GetOutput(), kUnit);
    const IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args->GetVariables();
    QS_ASSERT(reporter && variables, kUnit);
    const IntfPtr<IQ4RUnitStructure> units =
        Supports<IQ4RUnitStructure>(variables->GetVariable("UnitStructure")->GetInterface().get());
    const IntfPtr<IqsCategorySystem> categories =
        Supports<IqsCategorySystem>(variables->GetVariable("CategorySystem")->GetInterface().get());
    // A variable whose value does not support the expected interface gives null above and is
    // caught here, before the source files are collected.
    QS_ASSERT(units && categories, kUnit);
    std::vector<TqsCategorySourceFile> files;
    const IntfPtr<IQ4RSourceDirectories> directories = project->GetDelphi()->GetSourceDirectories();
    for (int i = 0; i < directories->GetCount(); ++i) {
        auto* directory = dynamic_cast<TQ4RSourceDirectory*>(directories->GetItem(i).get());
        QS_ASSERT(directory, kUnit);
        const IntfPtr<IQ4RSourceFiles> sources = directory->GetFiles();
        for (int j = 0; j < sources->GetCount(); ++j) {
            const IntfPtr<IQ4RSourceFile> source = sources->GetItem(j);
            files.push_back({source->GetBaseName(), source->GetFullName(kSourceFullName)});
        }
    }
    const bool implementation = task->GetOutput()->GetEngineSettings()->GetIncludeImplementation();
    Logger().BeginTask("Building Category Structure");
    try {
        BuildCategoryStructure(*units, files, *categories, implementation, *reporter);
        // The walk reports its steps to the status reporter and not to the task, so the task's
        // percentage is set outright.
        task->SetPercentDone(100);
        Logger().TaskSucceeded();
    } catch (...) {
        // The log task is closed on this path too, but without TaskSucceeded, and the exception
        // goes on to the caller.
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

}  // namespace vessaro
