/*
 * Checks what the property types do for an inspector: build a row for a property, edit a value
 * with a button, and be found by name once registered. A type gives a type info; the type info
 * turns a property into an InspectorRow, and one with a button can also run a dialog and return
 * the new text. DefinedProperty supplies a property with a title and a summary, and TInspector
 * with its two dialogs answers as each test sets it up. Parameters such as file types and
 * enumeration items are read into a type info before it makes filters or rows.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/property_system.h"
#include "framework/properties/property_types.h"
#include "framework/properties/typed_properties.h"

using namespace vessaro;

namespace {

class TWarningLogger : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// A property of a definition titled "Output directory" with a summary.
struct DefinedProperty {
    // The title and the summary reappear later as dialog caption and message, and the title in a
    // warning. The definition is complete, type info included, before the property is made from
    // it.
    DefinedProperty(const std::string& value, IntfPtr<IQ4XPropertyTypeInfo> typeInfo = nullptr) {
        const IntfPtr<IQ4XPropertyClass> definition = classes->Add();
        definition->SetName("OutputDir");
        definition->SetTitle("Output directory");
        definition->GetDocumentation()->SetSummary("Where the help goes");
        definition->SetTypeInfo(std::move(typeInfo));
        // The set is a temporary and is let go after this line; the pointer held here keeps the
        // property.
        property = classes->CreateTypedProperties(nullptr)->GetItem(0);
        property->SetValue(value);
    }
    IntfPtr<IQ4XPropertyClasses> classes{new TqsPropertyClasses};
    IntfPtr<IQ4XTypedProperty> property;
};

// Returns the row as a copy, since the list and the property end with this call. typeName has to
// be a known type, because an unknown one gives null.
InspectorRow RowFor(const char* typeName, const std::string& value) {
    const IntfPtr<IQ4XPropertyTypeInfo> info = CreateStandardPropertyType(typeName)->GetTypeInfo();
    DefinedProperty defined(value, info);
    InspectorRowList rows;
    info->CreateInspectorRow(&rows, defined.property.get());
    return rows.Row(0);
}

TEST(PropertyTypes, RowsShowTheValueInTheirTypesKindOfRow) {
    // A Boolean row shows 1 or 0 whatever the spelling of the value: Yes and true become 1, and
    // text it does not know, such as perhaps, counts as 0 like No.
    const struct {
        const char* type;
        const char* value;
        InspectorRowKind kind;
        const char* text;
    } cases[] = {
        {"String", "plain", InspectorRowKind::Text, "plain"},
        {"Directory", "/out", InspectorRowKind::TextButton, "/out"},
        {"DirectorySet", "/a;/b", InspectorRowKind::TextButton, "/a;/b"},
        {"Filename", "/bin/hc", InspectorRowKind::TextButton, "/bin/hc"},
        {"Boolean", "Yes", InspectorRowKind::TextCheck, "1"},
        {"Boolean", "true", InspectorRowKind::TextCheck, "1"},
        {"Boolean", "No", InspectorRowKind::TextCheck, "0"},
        {"Boolean", "perhaps", InspectorRowKind::TextCheck, "0"},
    };
    for (const auto& c : cases) {
        const InspectorRow row = RowFor(c.type, c.value);
        EXPECT_EQ(row.kind, c.kind) << c.type << ' ' << c.value;
        EXPECT_EQ(row.text, c.text) << c.type << ' ' << c.value;
    }
    const InspectorRow check = RowFor("Boolean", "1");
    EXPECT_EQ(check.checkedValue, "1");
    EXPECT_EQ(check.uncheckedValue, "0");
}

TEST(PropertyTypes, FilenameAndEnumerationGiveEveryDefinitionItsOwnTypeInfo) {
    // These two carry the parameters of one definition, file types or items, so a shared type info
    // would mix the settings of two properties. first stays alive during the comparison, so the
    // second object cannot reuse its address.
    for (const char* name : {"Filename", "Enumeration"}) {
        const IntfPtr<IQ4XPropertyType> type = CreateStandardPropertyType(name);
        const IntfPtr<IQ4XPropertyTypeInfo> first = type->GetTypeInfo();
        EXPECT_NE(first, type->GetTypeInfo()) << name;
        EXPECT_EQ(first->GetPropertyType(), type) << name;
    }
    const IntfPtr<IQ4XPropertyType> directory = CreateStandardPropertyType("Directory");
    EXPECT_EQ(Supports<IQ4XPropertyType>(directory->GetTypeInfo().get()), directory);
    EXPECT_EQ(CreateStandardPropertyType("Integer"), nullptr);
}

TEST(PropertyTypes, TheFileFilterJoinsFileTypesAndPatterns) {
    const IntfPtr<TqsPropertyTypeInfo_Filename> info(
        new TqsPropertyTypeInfo_Filename(CreateStandardPropertyType("Filename")));
    EXPECT_EQ(info->GetFileFilter(), "*.*");
    PropertyTypeParameters parameters;
    // Titles and patterns alternate, parted by a bar, and the patterns of one type are joined with
    // a semicolon. The blanks around *.hlp must go, or they would become part of the pattern.
    parameters.fileTypes = {{"Help files", {" *.hlp ", "*.cnt"}}, {"All", {"*.*"}}};
    info->ReadTypeParameters(parameters);
    EXPECT_EQ(info->GetFileFilter(), "Help files|*.hlp;*.cnt|All|*.*");
}

IntfPtr<TqsPropertyTypeInfo_Enumeration> Enumeration(std::vector<PropertyTypeParameters::EnumItem> items) {
    IntfPtr<TqsPropertyTypeInfo_Enumeration> info(
        new TqsPropertyTypeInfo_Enumeration(CreateStandardPropertyType("Enumeration")));
    PropertyTypeParameters parameters;
    parameters.enumItems = std::move(items);
    info->ReadTypeParameters(parameters);
    return info;
}

TEST(PropertyTypes, EnumItemsFillAMissingTitleOrValueFromTheOther) {
    const IntfPtr<TqsPropertyTypeInfo_Enumeration> info =
        Enumeration({{"", "winhelp"}, {"HTML Help", ""}, {"Browser", "2"}});
    ASSERT_EQ(info->Items().size(), 3u);
    // An item is a title followed by a value. The empty title takes the value winhelp, and the
    // empty value takes the title HTML Help.
    EXPECT_EQ(info->Items()[0].Title, "winhelp");
    EXPECT_EQ(info->Items()[1].Value, "HTML Help");
    // Titles are matched without regard to case; a title with no item comes back unchanged, so
    // free text survives as the value.
    EXPECT_EQ(info->TitleToValue("browser"), "2");
    EXPECT_EQ(info->TitleToValue("Other"), "Other");
}

TEST(PropertyTypes, AnEnumerationRowPicksTheTitleOfTheValue) {
    std::vector<PropertyTypeParameters::EnumItem> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({"Item " + std::to_string(i), "v" + std::to_string(i)});
    const IntfPtr<TqsPropertyTypeInfo_Enumeration> many = Enumeration(twelve);
    // V11 differs in case from the item value v11 and still finds Item 11.
    DefinedProperty defined("V11", many.get());
    InspectorRowList rows;
    const InspectorRow& row = many->CreateInspectorRow(&rows, defined.property.get());
    EXPECT_EQ(row.kind, InspectorRowKind::TextPick);
    EXPECT_EQ(row.text, "Item 11");
    // Twelve items get a list of 7 rows, while the two items below get 2, so a short list leaves
    // no blank rows.
    EXPECT_EQ(row.dropDownRows, 7);
    EXPECT_EQ(row.pickItems.front(), "Item 0");
    EXPECT_EQ(row.pickItems.back(), "Item 11");

    const IntfPtr<TqsPropertyTypeInfo_Enumeration> few = Enumeration({{"One", "1"}, {"Two", "2"}});
    EXPECT_EQ(few->CreateInspectorRow(&rows, defined.property.get()).dropDownRows, 2);
}

TEST(PropertyTypes, AnEnumerationValueWithoutItemShowsEmptyAndWarns) {
    const IntfPtr<TqsPropertyTypeInfo_Enumeration> info = Enumeration({{"One", "1"}});
    DefinedProperty defined("9", info.get());
    // Declared before the scope, so it is still there when the scope ends.
    TWarningLogger logger;
    LoggerScope scope(logger);
    InspectorRowList rows;
    EXPECT_EQ(info->CreateInspectorRow(&rows, defined.property.get()).text, "");
    EXPECT_EQ(logger.warnings,
              std::vector<std::string>{"Unable to find property value: 9 for property: Output directory"});
    // Showing the row leaves the value alone, so an unknown 9 is not lost by just being looked at.
    EXPECT_EQ(defined.property->GetValue(), "9");
}

TEST(PropertyTypes, RowsNeedAnInspectorAndAProperty) {
    const IntfPtr<IQ4XPropertyTypeInfo> info = CreateStandardPropertyType("String")->GetTypeInfo();
    DefinedProperty defined("x");
    InspectorRowList rows;
    EXPECT_THROW(info->CreateInspectorRow(nullptr, defined.property.get()), EAssertionFailed);
    EXPECT_THROW(info->CreateInspectorRow(&rows, nullptr), EAssertionFailed);
}

// ---- Button editors ----

class TFolderDialog : public FolderBrowseDialog {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void SetMessage(const std::string& text) override { message = text; }
    void SetFolder(const std::string& text) override { folder = text; }
    std::string GetFolder() override { return folder; }
    bool Execute() override {
        folder = picked;
        return accept;
    }
    std::string caption, message, folder, picked;
    bool accept = true;
};

class TFileDialog : public FileOpenDialog {
public:
    void SetFilter(const std::string& text) override { filter = text; }
    void SetFilterIndex(int index) override { filterIndex = index; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetFileName(const std::string& text) override { fileName = text; }
    std::string GetFileName() override { return fileName; }
    // Fills in picked even on a refusal, so the Filename test notices code that copies the name
    // without looking at the result.
    bool Execute() override {
        fileName = picked;
        return accept;
    }
    std::string filter, title, fileName, picked;
    int filterIndex = 0;
    bool accept = true;
};

class TInspector : public TInterfacedObject, public virtual IQ4XPropertyInspector {
public:
    // With withDialogs off both getters give null, as from an inspector that has no dialogs to
    // offer.
    FolderBrowseDialog* GetFolderDialog() override { return withDialogs ? &folderDialog : nullptr; }
    FileOpenDialog* GetFileDialog() override { return withDialogs ? &fileDialog : nullptr; }
    bool EditDirectorySet(const std::string& caption, std::string& directories) override {
        setCaption = caption;
        // Saved before directories is overwritten, since one string carries the old list in and
        // the new one out. The new list is put there even on a refusal, so the caller has to
        // ignore it then.
        setGiven = directories;
        directories = "/x;/y";
        return accept;
    }
    TFolderDialog folderDialog;
    TFileDialog fileDialog;
    bool withDialogs = true;
    std::string setCaption, setGiven;
    bool accept = true;
};

IQ4XButtonPropertyTypeInfo& ButtonInfo(const IntfPtr<IQ4XPropertyTypeInfo>& info) {
    // The cast gives null for a type info without a button, so pass just those that have one. The
    // reference does not keep the object alive; the caller's pointer has to.
    return *dynamic_cast<IQ4XButtonPropertyTypeInfo*>(info.get());
}

TEST(PropertyTypes, TheDirectoryButtonBrowsesFromTheCurrentText) {
    const IntfPtr<IQ4XPropertyTypeInfo> info = CreateStandardPropertyType("Directory")->GetTypeInfo();
    DefinedProperty defined("/stored", info);
    const IntfPtr<TInspector> inspector(new TInspector);
    inspector->folderDialog.picked = "/picked";
    std::string newText;
    // The text in the row, /typed, is passed apart from the stored value /stored, since an edit
    // may not be stored yet.
    EXPECT_TRUE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/typed", newText));
    EXPECT_EQ(newText, "/picked");
    EXPECT_EQ(inspector->folderDialog.caption, "Output directory");
    EXPECT_EQ(inspector->folderDialog.message, "Where the help goes");

    inspector->folderDialog.accept = false;
    EXPECT_FALSE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/typed", newText));
    // A missing dialog is an assertion failure, not a plain false, which would look like the user
    // cancelling.
    inspector->withDialogs = false;
    EXPECT_THROW(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/typed", newText),
                 EAssertionFailed);
}

TEST(PropertyTypes, TheFilenameButtonOffersTheFileTypes) {
    const IntfPtr<IQ4XPropertyTypeInfo> info = CreateStandardPropertyType("Filename")->GetTypeInfo();
    PropertyTypeParameters parameters;
    parameters.fileTypes = {{"Programs", {"*.exe"}}};
    info->ReadTypeParameters(parameters);
    DefinedProperty defined("", info);
    const IntfPtr<TInspector> inspector(new TInspector);
    inspector->fileDialog.picked = "/bin/hc.exe";
    std::string newText = "unchanged";
    inspector->fileDialog.accept = false;
    EXPECT_FALSE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/old", newText));
    // The dialog did hold /bin/hc.exe at this point; newText must not receive it after a refusal.
    EXPECT_EQ(newText, "unchanged");
    EXPECT_EQ(inspector->fileDialog.filter, "Programs|*.exe");
    // The member starts at 0, so 1 shows that the index was set.
    EXPECT_EQ(inspector->fileDialog.filterIndex, 1);
    EXPECT_EQ(inspector->fileDialog.title, "Output directory");

    inspector->fileDialog.accept = true;
    EXPECT_TRUE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/old", newText));
    EXPECT_EQ(newText, "/bin/hc.exe");
}

TEST(PropertyTypes, TheDirectorySetButtonEditsTheList) {
    const IntfPtr<IQ4XPropertyTypeInfo> info = CreateStandardPropertyType("DirectorySet")->GetTypeInfo();
    DefinedProperty defined("", info);
    const IntfPtr<TInspector> inspector(new TInspector);
    std::string newText = "unchanged";
    inspector->accept = false;
    EXPECT_FALSE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/a;/b", newText));
    EXPECT_EQ(newText, "unchanged");
    inspector->accept = true;
    EXPECT_TRUE(ButtonInfo(info).EditWithButton(inspector.get(), defined.property.get(), "/a;/b", newText));
    EXPECT_EQ(newText, "/x;/y");
    EXPECT_EQ(inspector->setCaption, "Output directory");
    EXPECT_EQ(inspector->setGiven, "/a;/b");

    // A property added by name has no definition, so there is no title to take a caption from and
    // the edit is refused.
    TqsTypedProperties bare;
    bare.SetValueByName("Dirs", "", true);
    EXPECT_THROW(ButtonInfo(info).EditWithButton(inspector.get(), bare.GetItem(0).get(), "", newText),
                 EAssertionFailed);
}

// ---- Registration ----

TEST(PropertyTypes, TheSixTypesAreRegisteredInOrderAndFoundByName) {
    const IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterPropertyTypes(*factory);
    const IntfPtr<IQ4XPropertySystem> system(new TqsPropertySystem);
    // The registry is shared by the whole process, so it is saved here and put back at the end.
    const IntfPtr<IQ4XApplication> saved = TheComponentRegistry();
    TheComponentRegistry() = nullptr;
    // With no application there is nothing to search, which is an error; with one, an unknown name
    // such as Integer just gives null.
    EXPECT_THROW(system->FindPropertyType("String"), EAssertionFailed);

    CreateQ4XApplication(*factory);
    const IntfPtr<IQ4XComponents> components =
        TheComponentRegistry()->MustFindCategory("PropertyTypes")->GetComponents();
    std::vector<std::string> listed;
    for (int i = 0; i < components->GetCount(); ++i)
        listed.push_back(components->GetItem(i)->GetName() + ": " + components->GetItem(i)->GetSummary());
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "String: Handles editing string types",
                          "Boolean: Handles editing boolean types",
                          "Filename: Handles editing filenames",
                          "Directory: Handles editing a directory name (select directory)",
                          "DirectorySet: Handles editing a set of directory names (selecting a set of directories)",
                          "Enumeration: Enumerated type",
                      }));
    // Names are found without regard to case, and GetName gives the registered spelling.
    const IntfPtr<IQ4XPropertyType> found = system->FindPropertyType("directoryset");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), "DirectorySet");
    EXPECT_EQ(system->FindPropertyType("Integer"), nullptr);
    TheComponentRegistry() = saved;
}

TEST(GUIItemDocumentation, ANewObjectIsEmpty) {
    const IntfPtr<IQ4XGUIItemDocumentation> documentation(new TqsGUIItemDocumentation);
    EXPECT_EQ(documentation->GetSummary(), "");
    EXPECT_EQ(documentation->GetDescription(), "");
    EXPECT_EQ(documentation->GetExtraText(), "");
    EXPECT_EQ(documentation->GetExtraNumber(), 0);
    EXPECT_EQ(TheGUIItemDocumentationViewer(), nullptr);
    // A definition made on its own, with no documentation filled in, must also answer with an
    // empty summary.
    EXPECT_EQ(IntfPtr<IQ4XPropertyClass>(new TqsPropertyClass)->GetSummary(), "");
}

}  // namespace
