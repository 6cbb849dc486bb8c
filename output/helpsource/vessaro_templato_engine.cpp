// The help-source template engine: binding to a build's output, the unit,
// overview and unit-dependency topics, and the output buffer.

#include "output/helpsource/vessaro_templato_engine.h"

#include <algorithm>

#include "foundation/host/break_check.h"
#include "foundation/base/errors.h"
#include "foundation/files/files.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/trace.h"
#include "framework/properties/global_settings.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/categories/category_interfaces.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/categoryobjects/category_objects.h"
#include "output/helpsource/doc_tag_objects.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/objects/class_object.h"
#include "output/helpsource/objects/constant_object.h"
#include "output/helpsource/objects/db_schema_object.h"
#include "output/helpsource/objects/library_object.h"
#include "output/helpsource/objects/options_object.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/objects/interface_object.h"
#include "output/helpsource/objects/other_type_object.h"
#include "output/helpsource/objects/resource_string_object.h"
#include "output/helpsource/objects/routine_group_object.h"
#include "output/helpsource/objects/routine_object.h"
#include "output/helpsource/objects/variable_object.h"
#include "output/helpsource/open_elements.h"
#include "output/helpsource/unit_reference_texts.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/markers/text_generator.h"
#include "output/templato/template_parts.h"
#include "output/topics/link_translators.h"
#include "project/output_interfaces.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"
#include "framework/components/project_services.h"

namespace vessaro {

namespace {

// Holds the objects that help-source templates can name and runs the templates into one output
// buffer. Prepare binds the collaborators of a build, clears the current items and loads the
// template file. The build methods then set their items and run a required template; those for
// unit and overview files also save, while dependency topics only append, so their caller clears
// first and saves last. Doc-comment text passes a tracker of open elements that follows the same
// buffer, so the two are reset together.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";

// Runs a closing step on every way out of a scope.
template <class Step>
class TFinally {
public:
    explicit TFinally(Step step) : step_(std::move(step)) {}
    // Destructors are noexcept by default, so a step that throws would end the program; give it
    // only steps that cannot fail.
    ~TFinally() { step_(); }
    // A copy would run the closing step a second time.
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    Step step_;
};

}  // namespace

// Creates each object once and registers a plain pointer to it, while the unique_ptr members keep
// ownership. Builds change what an object currently holds and never replace the object, so the
// registered pointers stay valid as long as the engine lives.
TqsVessaro_TemplatoEngine::TqsVessaro_TemplatoEngine()
    : baseObject_(std::make_unique<TQ4R_TemplatoObject_BaseWrapper>()),
      documentedParameter_(std::make_unique<TqsTemplatoLanguage_DocumentedParameter>()),
      documentedEnumValue_(std::make_unique<TqsTemplatoLanguage_DocumentedEnumValue>()),
      documentedException_(std::make_unique<TqsTemplatoLanguage_DocumentedException>()),
      constraint_(std::make_unique<TqsTemplatoLanguage_Constraint>()),
      bug_(std::make_unique<TqsTemplatoLanguage_Bug>()),
      example_(std::make_unique<TqsTemplatoLanguage_Example>()),
      author_(std::make_unique<TqsTemplatoLanguage_Author>()),
      todo_(std::make_unique<TqsTemplatoLanguage_Todo>()),
      seeAlso_(std::make_unique<TqsTemplatoLanguage_SeeAlso>()),
      unitNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject_Unit>()),
      options_(std::make_unique<TqsTemplatoLanguage_OptionsObject>()),
      library_(std::make_unique<TQ4R_TemplatoObject_Library>()),
      unit_(std::make_unique<TQ4R_TemplatoObject_Unit>()),
      databaseSchema_(std::make_unique<TQ4R_TemplatoObject_DBSchema>()),
      classNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      interfaceNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      routineNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      variableNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      constantNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      otherTypeNameOnly_(std::make_unique<TqsTemplatoLanguage_NameOnlyObject>()),
      routine_(std::make_unique<TQ4R_TemplatoObject_Routine>()),
      routineGroup_(std::make_unique<TQ4R_TemplatoObject_RoutineGroup>()),
      class_(std::make_unique<TQ4R_TemplatoObject_Class>()),
      interface_(std::make_unique<TQ4R_TemplatoObject_Interface>()),
      otherType_(std::make_unique<TQ4R_TemplatoObject_OtherType>()),
      variable_(std::make_unique<TQ4R_TemplatoObject_VariableDeclaration>()),
      constant_(std::make_unique<TQ4R_TemplatoObject_Constant>()),
      resourceString_(std::make_unique<TQ4R_TemplatoObject_ResourceString>()),
      members_(std::make_unique<THelpSourceMemberObjects>()),
      categoryEntry_(std::make_unique<TqsTemplatoLanguage_CategoryEntry>()),
      category_(std::make_unique<TqsTemplatoLanguage_Category>()),
      categories_(std::make_unique<TqsTemplatoLanguage_Categories>()),
      outputBuffer_(std::make_unique<TL1TextGenerator>()),
      openElements_(std::make_unique<OpenElementTracker>(TheHelpSourceDTD())),
      scratchSymbolName_(std::make_unique<TqsSymbolName>()) {
    // Registered in one fixed order, into which the objects still to come
    // fit; the engine finds them by name, ignoring case.
    const std::pair<const char*, TqsTemplatoLanguage_Object*> objects[] = {
        {"BaseObject", baseObject_.get()},
        {"Options", options_.get()},
        {"Library", library_.get()},
        {"Unit", unit_.get()},
        {"Routine", routine_.get()},
        {"RoutineGroup", routineGroup_.get()},
        {"Class", class_.get()},
        {"Interface", interface_.get()},
        {"DocumentedParameter", documentedParameter_.get()},
        {"DocumentedEnumValue", documentedEnumValue_.get()},
        {"DocumentedException", documentedException_.get()},
        {"Constraint", constraint_.get()},
        {"Bug", bug_.get()},
        {"Example", example_.get()},
        {"Author", author_.get()},
        {"Todo", todo_.get()},
        {"SeeAlso", seeAlso_.get()},
        {"DatabaseSchema", databaseSchema_.get()},
        {"OtherType", otherType_.get()},
        {"Variable", variable_.get()},
        {"Constant", constant_.get()},
        {"ResourceString", resourceString_.get()},
        // The category objects.
        {"CategoryEntry", categoryEntry_.get()},
        {"Category", category_.get()},
        {"Categories", categories_.get()},
        {"Unit_NameOnly", unitNameOnly_.get()},
        {"Class_NameOnly", classNameOnly_.get()},
        {"Interface_NameOnly", interfaceNameOnly_.get()},
        {"Routine_NameOnly", routineNameOnly_.get()},
        {"Variable_NameOnly", variableNameOnly_.get()},
        {"Constant_NameOnly", constantNameOnly_.get()},
        {"OtherType_NameOnly", otherTypeNameOnly_.get()},
    };
    for (const auto& [name, object] : objects) RegisterObjectInstance(name, object);
    // The member objects register themselves as a group, which is why they are not in the table
    // above.
    members_->RegisterWith(*this);
}

// The destructor's body runs before the members are destroyed, so the objects still exist while
// the templates are cleared.
TqsVessaro_TemplatoEngine::~TqsVessaro_TemplatoEngine() {
    // The compiled templates refer to the objects: they go first.
    ClearTemplates();
}

void TqsVessaro_TemplatoEngine::OutputText(const std::string& text) {
    outputBuffer_->AppendRaw(text, OutputGrowthLimit());
}

// Writes doc-comment text that may hold markup. Text without a < can neither open nor close an
// element and goes out directly, with no place noted. Other text is fitted to the elements open at
// this spot, and when a doc place is set, the output lines it filled are noted for the comment
// that SaveOutputToFile appends.
void TqsVessaro_TemplatoEngine::EmitDocText(const std::string& text) {
    if (text.find('<') == std::string::npos) {
        Emit(text);
        return;
    }
    // The tracker first has to catch up with what was written since its last call; only then do
    // its open elements and its line number belong to this spot.
    openElements_->Follow(outputBuffer_->GetCurrentLine());
    // In an attribute value or a code element the text is no markup.
    const std::string fitted = openElements_->InsideMarkup()
                                   ? text
                                   : FitIntoOpenElements(text, openElements_->Elements(), TheHelpSourceDTD());
    // Read before Emit, because the second Follow moves the tracker on: read after that, the first
    // line would be the same as the last.
    const int firstLine = openElements_->Line();
    Emit(fitted);
    // Without a place there is nothing to note, and catching up is left to the next call.
    if (docPlace_.empty()) return;
    openElements_->Follow(outputBuffer_->GetCurrentLine());
    docTextLines_.push_back({firstLine, openElements_->Line(), docPlace_});
}

// The first argument is not used, since the buffer knows itself how much it holds.
std::int64_t TqsVessaro_TemplatoEngine::OutputHeldAfter(std::int64_t, std::int64_t more) const {
    return static_cast<std::int64_t>(outputBuffer_->HeldAfterAppending(static_cast<std::size_t>(more), OutputGrowthLimit()));
}

// A negative limit becomes 0 before the cast: -1 turned straight into an unsigned size would be
// the largest value there is, and so no limit at all.
std::size_t TqsVessaro_TemplatoEngine::OutputGrowthLimit() const {
    return static_cast<std::size_t>(std::max<std::int64_t>(RunLimit().outputBytes, 0));
}

// Lets pending messages through and checks for a break, so that a long list can be stopped between
// two items.
void TqsVessaro_TemplatoEngine::AfterEnumerationStep() { ProcessMessagesAndCheckBreak(); }

// Makes the objects forget the items of an earlier build, so that neither its texts nor pointers
// to its units turn up in the next one. An object that gains a current item has to be cleared here
// too. The options object is not reset but bound anew in Bind.
void TqsVessaro_TemplatoEngine::ResetCurrentItems() {
    baseObject_->SetCurrent(nullptr);
    documentedParameter_->Reset();
    documentedEnumValue_->Reset();
    documentedException_->Reset();
    constraint_->Reset();
    bug_->Reset();
    example_->Reset();
    author_->Reset();
    todo_->Reset();
    seeAlso_->Reset();
    unit_->SetUnit(nullptr);
    databaseSchema_->SetSchema(nullptr);
    // The name-only unit is not in this loop because it also has its two reference lists to empty;
    // it follows below.
    for (TqsTemplatoLanguage_NameOnlyObject* nameOnly : {classNameOnly_.get(), interfaceNameOnly_.get(),
                                                         routineNameOnly_.get(), variableNameOnly_.get(),
                                                         constantNameOnly_.get(), otherTypeNameOnly_.get()}) {
        nameOnly->SetName({});
        nameOnly->SetIsEven(false);
    }
    routine_->SetRoutine(nullptr);
    routineGroup_->SetGroup(nullptr);
    class_->Clear();
    interface_->Clear();
    otherType_->SetOtherType(nullptr);
    variable_->SetVariable(nullptr);
    constant_->SetConstant(nullptr);
    resourceString_->SetResourceString(nullptr);
    categoryEntry_->SetEntry(nullptr);
    category_->Reset();
    unitNameOnly_->SetName({});
    unitNameOnly_->SetIsEven(false);
    unitNameOnly_->SetUsesList({});
    unitNameOnly_->SetUsedByList({});
    dbSchemaDocs_ = nullptr;
    members_->ResetCurrentItems();
}

// The result tells whether the file was parsed; it is false when the loaded templates still fit.
// The binding is renewed and the current items are cleared in either case.
bool TqsVessaro_TemplatoEngine::Prepare(const THelpSourceBinding& binding) {
    Bind(binding);
    return LoadTemplateFile(binding.TemplateFile);
}

// The asserts all stand before the first change, so a binding that lacks a collaborator leaves the
// engine as it was. The project is not asserted and may be null.
void TqsVessaro_TemplatoEngine::Bind(const THelpSourceBinding& binding) {
    QS_ASSERT(binding.Output, kUnit);
    QS_ASSERT(binding.ImageHandler, kUnit);
    QS_ASSERT(binding.CombinedLinkTranslator, kUnit);
    QS_ASSERT(binding.SymbolLinkTranslator, kUnit);
    QS_ASSERT(binding.CategorySystem, kUnit);
    QS_ASSERT(binding.IncludeCalculator, kUnit);
    QS_ASSERT(binding.UnitStructure, kUnit);
    ResetCurrentItems();
    combinedLinkTranslator_ = binding.CombinedLinkTranslator;
    symbolLinkTranslator_ = binding.SymbolLinkTranslator;
    includeCalculator_ = binding.IncludeCalculator;
    unitStructure_ = binding.UnitStructure;
    imageHandler_ = binding.ImageHandler;
    categorySystem_ = binding.CategorySystem;
    project_ = binding.Project;
    output_ = binding.Output;
    // The member lists look their fragments up again in the file about to load.
    class_->ResetFragments();
    interface_->ResetFragments();
    options_->BindOutput(binding.Project, binding.Output);
    // A limit in the binding wins; without one, the number of megabytes in the global settings
    // applies.
    SetRunLimit(binding.RunLimit ? *binding.RunLimit
                                 : TTemplateRunLimit::OfMegabytes(VessaroSettings().GetTemplateRunLimitMB()));
}

// Exchanges the handler without a new Prepare. Null is refused here, at the call that brings it,
// and not later when a template needs an image.
void TqsVessaro_TemplatoEngine::SetImageHandler(IntfPtr<IQ4RImageHandler> handler) {
    QS_ASSERT(handler, kUnit);
    imageHandler_ = std::move(handler);
}

// Runs the unit template with the unit current and saves the text as one file. The directory is
// made only after the template has run, so a missing template leaves nothing on disk. The task is
// marked as succeeded last, so any exception on the way leaves it failed.
void TqsVessaro_TemplatoEngine::BuildUnitFile(TOPascal_Unit* unit, const std::string& fileName) {
    QS_ASSERT(unit != nullptr, kUnit);
    // This null is what the scope below puts back, so no object stays current after the build.
    baseObject_->SetCurrent(nullptr);
    TLogTask task("Building file: " + fileName);
    ClearOutput();
    // A run that failed leaves nothing behind: an idle engine holds no text.
    TFinally clear([this] { ClearOutput(); });
    {
        // BaseObject points to the engine's unit object, which the next line fills, so both names
        // answer for the same unit in the template.
        const TBaseObjectScope current(*baseObject_, unit_.get());
        unit_->SetUnit(unit);
        unit->AttachKeptImplementation();
        RequireTemplate("UnitHelpSource").Execute();
    }
    CreateDirectoryForFile(fileName, false,
                           "This directory is specified as the output/work directory, needed to hold f.i. the file: " +
                               fileName + ".");
    // Saving empties the buffer by itself; the clearing step above is there for the ways out
    // before this line.
    SaveOutputToFile(fileName);
    task.Succeeded();
}

// Runs the overview template with the given schemas at hand. They may be null, which matters only
// to a template that lists them, and the engine keeps the pointer no longer than the run.
void TqsVessaro_TemplatoEngine::BuildSimpleLibraryOverviewFile(TqsDBSchemaDoc_Schemas* schemas,
                                                              const std::string& fileName) {
    const std::string section = "TqsVessaro_TemplatoEngine.BuildSimpleLibraryOverviewFile";
    TracepaneClient().EnterSection(section);
    ClearOutput();
    {
        dbSchemaDocs_ = schemas;
        // Forgets the schemas on an error as well, since the caller may destroy them once this
        // call is over.
        TFinally reset([this] { dbSchemaDocs_ = nullptr; });
        RequireTemplate("SimpleLibraryOverview").Execute();
    }
    SaveOutputToFile(fileName);
    TracepaneClient().LeaveSection(section);
}

// Appends one topic without clearing or saving, so that the topics of many units can share a file.
void TqsVessaro_TemplatoEngine::BuildUnitDependencyTopic(TOPascal_Unit* unit) {
    QS_ASSERT(unit != nullptr, kUnit);
    // Fetched before the name-only unit is changed, so a missing template leaves its name and
    // lists as they were.
    TqsCompiledTemplate& dependencyTemplate = RequireTemplate("UnitDependencyTopic");
    unitNameOnly_->SetName(unit->Name);
    unitNameOnly_->SetUsesList(UnitReferencesText(unit->UsesReferences()));
    unitNameOnly_->SetUsedByList(UnitReferencesText(unit->UsedByReferences()));
    // Empties the lists even if the run fails, so that a later template using Unit_NameOnly does
    // not show the uses of this unit. The name is left in place.
    TFinally clear([this] {
        unitNameOnly_->SetUsesList({});
        unitNameOnly_->SetUsedByList({});
    });
    dependencyTemplate.Execute();
}

// Closes the root element that the start template opened, so it belongs after the last topic and
// before saving.
void TqsVessaro_TemplatoEngine::EndUnitDependencyTopicsFile() { outputBuffer_->Expand("</QSHelpSource>"); }

// The tracker's position and the noted lines both refer to the text in the buffer. If one of the
// three were kept, later doc text would be fitted or noted against text that is gone.
void TqsVessaro_TemplatoEngine::ClearOutput() {
    outputBuffer_->Reset();
    openElements_->Reset();
    docTextLines_.clear();
}

// Empties the buffer even when saving fails, so the next file cannot begin with this one's text.
void TqsVessaro_TemplatoEngine::SaveOutputToFile(const std::string& fileName) {
    TFinally reset([this] { ClearOutput(); });
    // The places go at the end because they hold line numbers of the text above; put in front,
    // they would shift every line they name.
    if (!docTextLines_.empty()) outputBuffer_->AppendRaw("\r\n" + DocCommentPlacesComment(docTextLines_));
    outputBuffer_->SaveResultToFile(fileName);
}

std::string TqsVessaro_TemplatoEngine::CollectedText() const { return outputBuffer_->ResultText(); }

void TqsVessaro_TemplatoEngine::SetEventTypeProvider(IntfPtr<IqsEventTypeProvider> provider) {
    eventTypeProvider_ = std::move(provider);
}

// Drops the engine's hold on the unit structure. From then on GetUnitStructure asserts until the
// next binding, while the other collaborators stay bound.
void TqsVessaro_TemplatoEngine::LetGoOfUnits() { unitStructure_ = nullptr; }

// This and the getters below assert instead of handing out null, so callers can use the reference
// without a check. They may be called only after a binding, and the reference should not be kept
// beyond it.
IVessaro_CombinedLinkTranslator& TqsVessaro_TemplatoEngine::GetCombinedLinkTranslator() const {
    QS_ASSERT(combinedLinkTranslator_, kUnit);
    return *combinedLinkTranslator_;
}

IVessaro_SymbolLinkTranslator& TqsVessaro_TemplatoEngine::GetSymbolLinkTranslator() const {
    QS_ASSERT(symbolLinkTranslator_, kUnit);
    return *symbolLinkTranslator_;
}

IQ4RIncludeCalculator& TqsVessaro_TemplatoEngine::GetIncludeCalculator() const {
    QS_ASSERT(includeCalculator_, kUnit);
    return *includeCalculator_;
}

IQ4RUnitStructure& TqsVessaro_TemplatoEngine::GetUnitStructure() const {
    QS_ASSERT(unitStructure_, kUnit);
    return *unitStructure_;
}

IQ4RImageHandler& TqsVessaro_TemplatoEngine::GetImageHandler() const {
    QS_ASSERT(imageHandler_, kUnit);
    return *imageHandler_;
}

// The engine is built at the first call and lives until the program ends. Its callers share one
// binding, one set of current items and one buffer, so output being collected has to be saved
// before another build starts.
TqsVessaro_TemplatoEngine& TheVessaroTemplatoEngine() {
    static TqsVessaro_TemplatoEngine engine;
    return engine;
}

}  // namespace vessaro
