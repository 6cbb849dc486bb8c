#pragma once
// The help-source template engine: runs the templates of an output's
// template file over the documentation model of a build and writes the
// topic files of the units, the library overview and the unit
// dependencies. It owns one instance of every object the templates query;
// the program uses one engine, made on first use (TheVessaroTemplatoEngine).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/object.h"
#include "output/templato/templato_engine.h"
#include "output/topics/doc_comment_places.h"

namespace vessaro {

class IQ4RImageHandler;
class IQ4RIncludeCalculator;
class IQ4ROutput;
class IQ4RUnitStructure;
class IVessaroProject;
class IVessaro_CombinedLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class IqsCategorySystem;
class IqsEventTypeProvider;
class OpenElementTracker;
class TL1TextGenerator;
class TOPascal_Unit;
class TqsDBSchemaDoc_Schemas;
class TqsSymbolName;
class TqsTemplatoLanguage_NameOnlyObject_Unit;
class TQ4R_TemplatoObject_BaseWrapper;
class TqsTemplatoLanguage_DocumentedParameter;
class TqsTemplatoLanguage_DocumentedEnumValue;
class TqsTemplatoLanguage_DocumentedException;
class TqsTemplatoLanguage_Constraint;
class TqsTemplatoLanguage_Bug;
class TqsTemplatoLanguage_Example;
class TqsTemplatoLanguage_Author;
class TqsTemplatoLanguage_Todo;
class TqsTemplatoLanguage_SeeAlso;
class TQ4R_TemplatoObject_Class;
class TQ4R_TemplatoObject_DBSchema;
class TQ4R_TemplatoObject_Library;
class TQ4R_TemplatoObject_Unit;
class TqsTemplatoLanguage_NameOnlyObject;
class TqsTemplatoLanguage_OptionsObject;
class TQ4R_TemplatoObject_Constant;
class TQ4R_TemplatoObject_Interface;
class TQ4R_TemplatoObject_OtherType;
class TQ4R_TemplatoObject_ResourceString;
class TQ4R_TemplatoObject_Routine;
class TQ4R_TemplatoObject_RoutineGroup;
class TQ4R_TemplatoObject_VariableDeclaration;
class THelpSourceMemberObjects;
class TqsTemplatoLanguage_CategoryEntry;
class TqsTemplatoLanguage_Category;
class TqsTemplatoLanguage_Categories;

// What one output of one build gives the engine.
struct THelpSourceBinding {
    std::string TemplateFile;
    IntfPtr<IVessaroProject> Project;  // may be nil
    IntfPtr<IQ4ROutput> Output;
    IntfPtr<IQ4RImageHandler> ImageHandler;
    IntfPtr<IVessaro_CombinedLinkTranslator> CombinedLinkTranslator;
    IntfPtr<IVessaro_SymbolLinkTranslator> SymbolLinkTranslator;
    IntfPtr<IqsCategorySystem> CategorySystem;
    IntfPtr<IQ4RIncludeCalculator> IncludeCalculator;
    IntfPtr<IQ4RUnitStructure> UnitStructure;
    // The limit of a template run; the setting's when not given (an engine
    // bound on a work thread is given main's, so no setting is read there).
    std::optional<TTemplateRunLimit> RunLimit;
};

class TqsVessaro_TemplatoEngine : public TqsTemplatoEngine {
public:
    // Makes and registers the objects the templates query.
    TqsVessaro_TemplatoEngine();
    ~TqsVessaro_TemplatoEngine() override;

    std::string ClassName() const override { return "TqsVessaro_TemplatoEngine"; }
    // Appends the text unchanged to the output buffer.
    void OutputText(const std::string& text) override;
    // What the output buffer takes: engines on several threads share one
    // run's limit of the memory their output holds.
    std::int64_t OutputHeldAfter(std::int64_t written, std::int64_t more) const override;
    // Lets the user interface run; a user's break raises EQSBreak.
    void AfterEnumerationStep() override;

    // Writes a doc comment's text where the templates put it: fitted into
    // the elements the output has open there (FitIntoOpenElements), so the
    // author's own blocks end a paragraph or inline element the template
    // opened around the text; a text holding markup has its lines noted
    // with the current doc place, and the file closes with those places
    // (doc_comment_places.h). Text without markup goes as it is.
    void EmitDocText(const std::string& text);
    // The place ("FILE:LINE:COLUMN") of the doc comment whose texts are
    // being written; empty when unknown.
    const std::string& CurrentDocPlace() const { return docPlace_; }
    // Makes the place current for the scope's life.
    class DocPlaceScope {
    public:
        DocPlaceScope(TqsVessaro_TemplatoEngine& engine, std::string place)
            : engine_(engine), previous_(std::exchange(engine.docPlace_, std::move(place))) {}
        ~DocPlaceScope() { engine_.docPlace_ = std::move(previous_); }
        DocPlaceScope(const DocPlaceScope&) = delete;
        DocPlaceScope& operator=(const DocPlaceScope&) = delete;

    private:
        TqsVessaro_TemplatoEngine& engine_;
        std::string previous_;
    };

    // Binds the engine to one output of one build and loads its template
    // file; true when the file was (re)parsed. Every collaborator but the
    // project is required (assertion).
    bool Prepare(const THelpSourceBinding& binding);
    // Binds the engine as Prepare does, without loading a template file.
    void Bind(const THelpSourceBinding& binding);
    // Writes the topic file of one unit through "UnitHelpSource".
    void BuildUnitFile(TOPascal_Unit* unit, const std::string& fileName);
    // Writes the library overview through "SimpleLibraryOverview"; the
    // schemas are seen only while it runs (may be nil).
    void BuildSimpleLibraryOverviewFile(TqsDBSchemaDoc_Schemas* schemas, const std::string& fileName);
    // Appends one unit's dependency topic ("UnitDependencyTopic") to the
    // output buffer.
    void BuildUnitDependencyTopic(TOPascal_Unit* unit);
    // Appends the end tag of the root element "UnitDependencyTopicsFileStart"
    // opened: a topic file whose text ends with an element open is refused.
    void EndUnitDependencyTopicsFile();
    void ClearOutput();
    // Writes what was collected (an empty file when nothing was) and
    // resets the buffer.
    void SaveOutputToFile(const std::string& fileName);

    // Replaces the image handler Prepare bound (a work thread's recorder of
    // image requests); must not be nil.
    void SetImageHandler(IntfPtr<IQ4RImageHandler> handler);
    IqsEventTypeProvider* GetEventTypeProvider() const { return eventTypeProvider_.get(); }
    void SetEventTypeProvider(IntfPtr<IqsEventTypeProvider> provider);
    // Drops the unit structure of the binding, so that the build can free
    // its units once no task reads them; the next binding gives another.
    void LetGoOfUnits();

    // Each asserts that the value is set.
    IVessaro_CombinedLinkTranslator& GetCombinedLinkTranslator() const;
    IVessaro_SymbolLinkTranslator& GetSymbolLinkTranslator() const;
    IQ4RIncludeCalculator& GetIncludeCalculator() const;
    IQ4RUnitStructure& GetUnitStructure() const;
    IQ4RImageHandler& GetImageHandler() const;
    TqsSymbolName& GetScratchSymbolName() const { return *scratchSymbolName_; }
    // The build's category system and the overview's schemas (nil outside
    // the overview build).
    IqsCategorySystem* GetCategorySystem() const { return categorySystem_.get(); }
    TqsDBSchemaDoc_Schemas* GetDBSchemaDocs() const { return dbSchemaDocs_; }
    IVessaroProject* GetProject() const { return project_.get(); }
    IQ4ROutput* GetOutput() const { return output_.get(); }

    // The objects, by the names templates know them by.
    TQ4R_TemplatoObject_BaseWrapper& BaseObject() const { return *baseObject_; }
    TqsTemplatoLanguage_DocumentedParameter& DocumentedParameter() const { return *documentedParameter_; }
    TqsTemplatoLanguage_DocumentedEnumValue& DocumentedEnumValue() const { return *documentedEnumValue_; }
    TqsTemplatoLanguage_DocumentedException& DocumentedException() const { return *documentedException_; }
    TqsTemplatoLanguage_Constraint& Constraint() const { return *constraint_; }
    TqsTemplatoLanguage_Bug& Bug() const { return *bug_; }
    TqsTemplatoLanguage_Example& Example() const { return *example_; }
    TqsTemplatoLanguage_Author& Author() const { return *author_; }
    TqsTemplatoLanguage_Todo& Todo() const { return *todo_; }
    TqsTemplatoLanguage_SeeAlso& SeeAlso() const { return *seeAlso_; }
    TqsTemplatoLanguage_NameOnlyObject_Unit& UnitNameOnly() const { return *unitNameOnly_; }
    TqsTemplatoLanguage_OptionsObject& Options() const { return *options_; }
    TQ4R_TemplatoObject_Library& Library() const { return *library_; }
    TQ4R_TemplatoObject_Unit& Unit() const { return *unit_; }
    TQ4R_TemplatoObject_DBSchema& DatabaseSchema() const { return *databaseSchema_; }
    // The name-only objects of the library's lists.
    TqsTemplatoLanguage_NameOnlyObject& ClassNameOnly() const { return *classNameOnly_; }
    TqsTemplatoLanguage_NameOnlyObject& InterfaceNameOnly() const { return *interfaceNameOnly_; }
    TqsTemplatoLanguage_NameOnlyObject& RoutineNameOnly() const { return *routineNameOnly_; }
    TqsTemplatoLanguage_NameOnlyObject& VariableNameOnly() const { return *variableNameOnly_; }
    TqsTemplatoLanguage_NameOnlyObject& ConstantNameOnly() const { return *constantNameOnly_; }
    TqsTemplatoLanguage_NameOnlyObject& OtherTypeNameOnly() const { return *otherTypeNameOnly_; }
    // The objects that receive the declarations of a unit.
    TQ4R_TemplatoObject_Routine& Routine() const { return *routine_; }
    TQ4R_TemplatoObject_RoutineGroup& RoutineGroup() const { return *routineGroup_; }
    TQ4R_TemplatoObject_Class& Class() const { return *class_; }
    TQ4R_TemplatoObject_Interface& Interface() const { return *interface_; }
    TQ4R_TemplatoObject_OtherType& OtherType() const { return *otherType_; }
    TQ4R_TemplatoObject_VariableDeclaration& Variable() const { return *variable_; }
    TQ4R_TemplatoObject_Constant& Constant() const { return *constant_; }
    TQ4R_TemplatoObject_ResourceString& ResourceString() const { return *resourceString_; }
    // "Property", "Method", "MethodGroup", "Event", the member lists' objects...
    THelpSourceMemberObjects& Members() const { return *members_; }
    TqsTemplatoLanguage_CategoryEntry& CategoryEntry() const { return *categoryEntry_; }
    TqsTemplatoLanguage_Category& Category() const { return *category_; }
    TqsTemplatoLanguage_Categories& Categories() const { return *categories_; }
    // The text collected so far, each finished line ended by CR LF.
    std::string CollectedText() const;

private:
    // The run limit's bytes: the output buffer grows by doubling up to it.
    std::size_t OutputGrowthLimit() const;
    // Forgets what points into the model of an earlier build.
    void ResetCurrentItems();

    std::unique_ptr<TQ4R_TemplatoObject_BaseWrapper> baseObject_;
    std::unique_ptr<TqsTemplatoLanguage_DocumentedParameter> documentedParameter_;
    std::unique_ptr<TqsTemplatoLanguage_DocumentedEnumValue> documentedEnumValue_;
    std::unique_ptr<TqsTemplatoLanguage_DocumentedException> documentedException_;
    std::unique_ptr<TqsTemplatoLanguage_Constraint> constraint_;
    std::unique_ptr<TqsTemplatoLanguage_Bug> bug_;
    std::unique_ptr<TqsTemplatoLanguage_Example> example_;
    std::unique_ptr<TqsTemplatoLanguage_Author> author_;
    std::unique_ptr<TqsTemplatoLanguage_Todo> todo_;
    std::unique_ptr<TqsTemplatoLanguage_SeeAlso> seeAlso_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject_Unit> unitNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_OptionsObject> options_;
    std::unique_ptr<TQ4R_TemplatoObject_Library> library_;
    std::unique_ptr<TQ4R_TemplatoObject_Unit> unit_;
    std::unique_ptr<TQ4R_TemplatoObject_DBSchema> databaseSchema_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> classNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> interfaceNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> routineNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> variableNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> constantNameOnly_;
    std::unique_ptr<TqsTemplatoLanguage_NameOnlyObject> otherTypeNameOnly_;
    std::unique_ptr<TQ4R_TemplatoObject_Routine> routine_;
    std::unique_ptr<TQ4R_TemplatoObject_RoutineGroup> routineGroup_;
    std::unique_ptr<TQ4R_TemplatoObject_Class> class_;
    std::unique_ptr<TQ4R_TemplatoObject_Interface> interface_;
    std::unique_ptr<TQ4R_TemplatoObject_OtherType> otherType_;
    std::unique_ptr<TQ4R_TemplatoObject_VariableDeclaration> variable_;
    std::unique_ptr<TQ4R_TemplatoObject_Constant> constant_;
    std::unique_ptr<TQ4R_TemplatoObject_ResourceString> resourceString_;
    std::unique_ptr<THelpSourceMemberObjects> members_;
    std::unique_ptr<TqsTemplatoLanguage_CategoryEntry> categoryEntry_;
    std::unique_ptr<TqsTemplatoLanguage_Category> category_;
    std::unique_ptr<TqsTemplatoLanguage_Categories> categories_;

    std::unique_ptr<TL1TextGenerator> outputBuffer_;
    // The elements open at the end of the output, read as far as a doc
    // text needed; the lines of the doc texts holding markup.
    std::unique_ptr<OpenElementTracker> openElements_;
    std::vector<DocCommentLines> docTextLines_;
    std::string docPlace_;
    IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator_;
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator_;
    IntfPtr<IQ4RIncludeCalculator> includeCalculator_;
    IntfPtr<IQ4RUnitStructure> unitStructure_;
    IntfPtr<IqsEventTypeProvider> eventTypeProvider_;
    std::unique_ptr<TqsSymbolName> scratchSymbolName_;
    IntfPtr<IQ4RImageHandler> imageHandler_;
    IntfPtr<IqsCategorySystem> categorySystem_;
    TqsDBSchemaDoc_Schemas* dbSchemaDocs_ = nullptr;
    IntfPtr<IVessaroProject> project_;
    IntfPtr<IQ4ROutput> output_;
};

// The program's engine, made on first use.
TqsVessaro_TemplatoEngine& TheVessaroTemplatoEngine();

}  // namespace vessaro
