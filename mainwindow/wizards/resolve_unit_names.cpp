// The resolver of unit names without location: its rows, search paths and
// buttons.

#include "mainwindow/wizards/resolve_unit_names.h"

#include <algorithm>

#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "framework/properties/directory_set_editor.h"
#include "framework/properties/global_settings.h"
#include "sourceanalysis/parsing/simple_filename_resolver.h"

namespace vessaro {

namespace {

// Turns unit names that came without a location into file names. ResolveUnitNames builds a
// TResolveUnitNames, opens it and hands it to the installed runner; the runner may let the user
// change rows and search paths before it calls Accept. Accept is the one step that adds to the
// file name list, so a runner that returns without calling it adds nothing. The runner defined
// here is the default and accepts the first search result as it stands.
class HeadlessResolveRunner final : public ResolveUnitNamesRunner {
public:
    void RunModal(TResolveUnitNames& resolver) override { resolver.Accept(); }
};

std::shared_ptr<ResolveUnitNamesRunner>& Runner() {
    static std::shared_ptr<ResolveUnitNamesRunner> runner = std::make_shared<HeadlessResolveRunner>();
    return runner;
}

std::string StringValue(const FieldValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    // A value of another type, such as the empty one ClearPaths stores, reads as empty text.
    return text ? *text : std::string();
}

}  // namespace

const std::vector<std::string>& TResolveUnitNames::DelphiVersions() {
    // The position is the version number handed to GetDelphiSearchPath: 0 is "None" and 5 is
    // "Delphi 5". Keep the order.
    static const std::vector<std::string> versions{"None",     "Delphi 1", "Delphi 2", "Delphi 3",
                                                   "Delphi 4", "Delphi 5", "Delphi 6"};
    return versions;
}

bool TResolveUnitNames::IsStandardUnit(const std::string& unitName) {
    static const char* const standard[] = {"Classes", "Dialogs", "Forms", "Sharemem", "SysUtils", "System"};
    return std::any_of(std::begin(standard), std::end(standard),
                       [&](const char* name) { return EqualText(name, TrimText(unitName)); });
}

TResolveUnitNames::TResolveUnitNames(std::string dprDirectory, const TStringList& unresolved, TStringList& fileNames)
    : dprDirectory_(std::move(dprDirectory)), fileNames_(fileNames) {
    for (const std::string& name : unresolved) unresolved_.Add(name);
    rows_.AddAutoIncrementField("RecId");
    rows_.AddField("UnitName", FieldType::String);
    rows_.AddField("Path", FieldType::String);
    rows_.AddField("Include", FieldType::Boolean);
    rows_.Open();
}

void TResolveUnitNames::SetDelphiVersion(int index) {
    // An index outside the list falls back to 0, "None": with seven entries, both -1 and 7 do.
    version_ = index >= 0 && index < static_cast<int>(DelphiVersions().size()) ? index : 0;
}

void TResolveUnitNames::Open() {
    // The order matters: CopySearchPaths needs the version, and FindPaths needs both the rows and
    // the search paths.
    SetDelphiVersion(VessaroSettings().GetDefaultDelphiVersion());
    FillRows();
    CopySearchPaths();
    FindPaths();
}

void TResolveUnitNames::FillRows() {
    EmptyDataSet(&rows_);
    for (const std::string& name : unresolved_) {
        rows_.Append();
        try {
            rows_.SetValue("UnitName", name);
            // Standard units start unticked, so Accept passes over them unless they are ticked
            // later.
            rows_.SetValue("Include", !IsStandardUnit(name));
        } catch (...) {
            // A name whose values cannot be set loses its row, and the loop goes on with the next.
            rows_.Delete();
        }
    }
    rows_.First();
}

void TResolveUnitNames::CopySearchPaths() {
    std::string paths = version_ > 0 ? TrimText(VessaroSettings().GetDelphiSearchPath(version_)) : std::string();
    if (IncludeCommonSearchPaths) {
        const std::string common = TrimText(VessaroSettings().GetCommonDelphiSearchPath());
        if (!common.empty()) paths = paths.empty() ? common : paths + ";" + common;
    }
    // The .dpr directory goes in front, then the version's paths, then the common ones, as in
    // "C:\App;C:\D5\Lib;C:\Shared". The semicolon is added only when something follows. The result
    // replaces SearchPaths, including what the user edited there.
    if (IncludeProjectDirectory) paths = dprDirectory_ + (paths.empty() ? "" : ";") + paths;
    SearchPaths = paths;
}

void TResolveUnitNames::EditSearchPaths() {
    std::string result;
    // The edit goes to a separate string, so SearchPaths stays as it was unless the editor reports
    // success.
    if (EditDirectorySet("Search paths for finding units without 'in' clause", SearchPaths, result))
        SearchPaths = result;
}

std::string TResolveUnitNames::UnitFileName(const std::string& unitName) {
    const std::string name = TrimText(unitName);
    // "Main" becomes "Main.pas"; a name with a dot is taken as a complete file name.
    return ContainsChar(name, '.') ? name : name + ".pas";
}

void TResolveUnitNames::FindPaths() {
    const IntfPtr<TqsSimpleFilenameResolver> resolver(new TqsSimpleFilenameResolver(SearchPaths, ';', "pas"));
    rows_.DisableControls();
    // Record numbers count from 1 here, while ValueAt in Accept counts rows from 0.
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        const std::string fileName = UnitFileName(rows_.AsString("UnitName"));
        const std::string found = resolver->SearchDirectories().Count() > 0
                                      ? resolver->ResolveUnitFileName(fileName, std::string())
                                      : std::string();
        // A longer result means a directory was put in front: "Unit1.pas" has 9 characters,
        // "C:\App\Unit1.pas" has 16. Otherwise the row keeps the path it had; ClearPaths is what
        // empties it.
        if (found.size() > fileName.size()) {
            rows_.Edit();
            rows_.SetValue("Path", ExtractFileDir(found));
            rows_.Post();
        }
    }
    rows_.EnableControls();
}

void TResolveUnitNames::ClearPaths() {
    rows_.DisableControls();
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        rows_.Edit();
        rows_.SetValue("Path", FieldValue{});
        rows_.Post();
    }
    rows_.EnableControls();
}

void TResolveUnitNames::MarkFoundIncluded() {
    rows_.DisableControls();
    for (int row = 1; row <= rows_.RecordCount(); ++row) {
        rows_.SetRecNo(row);
        // Rows without a path keep their tick as it is. A standard unit with a path gets ticked
        // too.
        if (TrimText(rows_.AsString("Path")).empty()) continue;
        rows_.Edit();
        rows_.SetValue("Include", true);
        rows_.Post();
    }
    rows_.EnableControls();
}

void TResolveUnitNames::Accept() {
    const int unitField = rows_.FieldIndex("UnitName");
    const int pathField = rows_.FieldIndex("Path");
    const int includeField = rows_.FieldIndex("Include");
    for (int row = 0; row < rows_.RecordCount(); ++row) {
        const bool* include = std::get_if<bool>(&rows_.ValueAt(row, includeField));
        const std::string path = StringValue(rows_.ValueAt(row, pathField));
        // A row counts only when it is ticked and has a path; an Include value that is not a
        // boolean counts as unticked.
        if (!include || !*include || TrimText(path).empty()) continue;
        const std::string file = JoinPath(path, UnitFileName(StringValue(rows_.ValueAt(row, unitField))));
        bool listed = false;
        // Compares without regard to case, also with files added by earlier rows, so a unit listed
        // twice is added once.
        for (const std::string& existing : fileNames_) listed = listed || EqualText(existing, file);
        if (!listed) fileNames_.Add(file);
    }
}

void InstallResolveUnitNamesDialog(std::shared_ptr<ResolveUnitNamesRunner> runner) {
    // A null runner brings back the default, so Runner() is not left empty.
    Runner() = runner ? std::move(runner) : std::make_shared<HeadlessResolveRunner>();
}

void ResolveUnitNames(const std::string& dprDirectory, const TStringList& unresolved, TStringList& fileNames) {
    if (unresolved.Count() == 0) return;
    TResolveUnitNames resolver(dprDirectory, unresolved, fileNames);
    resolver.Open();
    // The local copy keeps the runner alive through RunModal even if another one is installed
    // meanwhile.
    const std::shared_ptr<ResolveUnitNamesRunner> runner = Runner();
    runner->RunModal(resolver);
}

}  // namespace vessaro
