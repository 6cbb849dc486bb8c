// The script add-ins of the languages, the provider service and the
// look-ups over the application's add-ins and services.

#include "editors/schemas/script_addins.h"

#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_provider.h"
#include "foundation/base/errors.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/services.h"

namespace vessaro {

namespace {

// Offers the five language scripts as add-ins and as a look-up by name. QueueSyntaxMemoScripts
// puts the provider service and one registrator per script into the auto-registration queue; when
// a registrator runs, it registers the category and files its add-in there. A caller then gets a
// parser by name, either through the provider service (GetSyntaxMemoParser) or straight from the
// category (InstalledScriptParser). The add-ins and the provider both edit options through
// ShowParserOptionsDialog, which calls the one dialog function held by OptionsDialog.
const char* const kUnit = "QS_SyntaxMemoScripts";
const char* const kVendor = "Orvikdata AS";

// The function-local static is built on first use, so a dialog can be set during another unit's
// static initialisation whatever the order of the units.
ParserOptionsDialog& OptionsDialog() {
    static ParserOptionsDialog dialog;
    return dialog;
}

class TqsLanguageScriptAddIn : public TqsAddInBase, public virtual IqsSyntaxMemoScriptAddIn {
public:
    TqsLanguageScriptAddIn(const char* guid, const std::string& name, const std::string& caption) {
        SetInfo(TGUID::Parse(guid), name, caption, "", kVendor);
    }
    // The add-in's own name is the key, so the name given at construction must be one that
    // LanguageScriptParser knows.
    IntfPtr<TqsScriptParser> GetParser() override { return LanguageScriptParser(GetName()); }
    bool EditParserOptions() override {
        IntfPtr<TqsScriptParser> parser = GetParser();
        // Without a parser the result is false and the dialog is not called.
        return parser && ShowParserOptionsDialog(*parser);
    }
};

class TqsSyntaxMemoScriptProvider_SchemaAware : public TqsServiceBase, public virtual IqsSyntaxMemoScriptProvider {
public:
    TqsSyntaxMemoScriptProvider_SchemaAware() {
        SetInfo(TGUID::Parse("{EEFC4E21-4CCA-11D3-9644-000000000000}"), "SyntaxMemoScriptProvider",
                "TSyntaxMemo Script Provider",
                "Gives access to the set of installed TSyntaxMemo scripts, as well as being able to create them "
                "dynamically from schemas",
                kVendor);
    }
    IntfPtr<TqsScriptParser> GetParser(const std::string& name) override { return ScriptProvider().GetParser(name); }
    bool EditParserOptions(const std::string& name) override {
        IntfPtr<TqsScriptParser> parser = GetParser(name);
        return parser && ShowParserOptionsDialog(*parser);
    }
};

class TqsScriptAddInRegistrator final : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    explicit TqsScriptAddInRegistrator(IntfPtr<IInterface> addIn) : addIn_(std::move(addIn)) {}
    void Register(IqsApplication* application, IqsAddInContainer* container) override {
        // The category comes first because the add-in is filed under its GUID. Each of the five
        // registrators does this, so RegisterAddInCategory has to accept the same category again.
        RegisterScriptAddInCategory(application->GetQ4XApplication().get());
        application->RegisterAddIn(container, kSyntaxMemoScriptAddInsCategory, addIn_, true);
    }

private:
    IntfPtr<IInterface> addIn_;
};

}  // namespace

void SetParserOptionsDialog(ParserOptionsDialog dialog) { OptionsDialog() = std::move(dialog); }

// Calling an empty std::function throws, so it is tested first. With no dialog set the answer is
// false, as if the user had not confirmed.
bool ShowParserOptionsDialog(TqsScriptParser& parser) { return OptionsDialog() && OptionsDialog()(parser); }

void RegisterScriptAddInCategory(IqsQ4XApplication* application) {
    QS_ASSERT(application, kUnit);
    application->RegisterAddInCategory(
        kSyntaxMemoScriptAddInsCategory, "Syntax Memo Script AddIns",
        "Contains TSyntaxMemo scripts which may be shared among multiple AddIns and multiple TSyntaxMemo components.");
}

// A missing application, category, add-in or script interface gives nil, so callers may ask before
// the application exists; GetSyntaxMemoParser asserts in that case.
IntfPtr<TqsScriptParser> InstalledScriptParser(const std::string& name) {
    IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    if (!app) return {};
    IntfPtr<IqsAddInCategories> categories = app->GetAddInCategories();
    IntfPtr<IqsAddInCategory> category = categories ? categories->FindByGUID(kSyntaxMemoScriptAddInsCategory) : nullptr;
    if (!category) return {};
    IntfPtr<IqsAddIn> addIn = category->GetAddIns()->FindByName(name);
    if (!addIn) return {};
    IntfPtr<IInterface> object = addIn->GetAddIn();
    // The entry found by name is an IqsAddIn; the parser comes from the object behind it, and only
    // if that object supports the script interface.
    IntfPtr<IqsSyntaxMemoScriptAddIn> script = Supports<IqsSyntaxMemoScriptAddIn>(object.get());
    return script ? script->GetParser() : IntfPtr<TqsScriptParser>();
}

IntfPtr<TqsScriptParser> GetSyntaxMemoParser(const std::string& name) {
    IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    QS_ASSERT(app, kUnit);
    IntfPtr<IInterface> service =
        app->GetServices()->GetRequiredService(IqsSyntaxMemoScriptProvider::IID, "SyntaxMemoScriptProvider");
    IntfPtr<IqsSyntaxMemoScriptProvider> provider = Supports<IqsSyntaxMemoScriptProvider>(service.get());
    QS_ASSERT(provider, kUnit);
    return provider->GetParser(name);
}

void QueueSyntaxMemoScripts() {
    AutoRegService().RegisterService(IqsSyntaxMemoScriptProvider::IID,
                                     MakeInterface<TqsSyntaxMemoScriptProvider_SchemaAware>());
    struct Script {
        const char* guid;
        const char* name;
        const char* caption;
    };
    // The name is the look-up key and the caption is a separate text: the C++ script is found as
    // "CPP", not as "C++".
    for (const Script& s : {Script{"{B58AD792-0ADE-11D3-95DA-0080ADC83DCD}", "VB", "VB TSyntaxMemo Script"},
                            Script{"{1A5E5952-D711-11D2-9589-0080ADC83DCD}", "HTML", "HTML TSyntaxMemo Script"},
                            Script{"{9E80B897-D22F-11D2-9583-0080ADC83DCD}", "Java", "Java TSyntaxMemo Script"},
                            Script{"{35C6757A-D198-11D2-9582-0080ADC83DCD}", "Pascal", "Pascal TSyntaxMemo Script"},
                            Script{"{B58AD791-0ADE-11D3-95DA-0080ADC83DCD}", "CPP", "C++ TSyntaxMemo Script"}})
        AutoRegService().Add(MakeInterface<TqsScriptAddInRegistrator>(
            MakeInterface<TqsLanguageScriptAddIn>(s.guid, s.name, s.caption)));
}

}  // namespace vessaro
