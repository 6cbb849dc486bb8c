// schemadoc sync: a documentation file synchronised with its database
// through a schema-doc entry made from the command line, the tables
// selected as the options say (the headless selector cancels without
// --select).

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/property_interfaces.h"
#include "output/database/db_driver_lookup.h"
#include "output/schemadocsync/schema_doc_sync.h"
#include "output/schemadocsync/table_selection.h"
#include "project/database/db_schema_docs.h"
#include "project/vessaro_project.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Used for both the usage message and the command table.
const char* const kSyncUsage = "[--select all|documented|none|TABLE,...] DOCFILE DRIVER [NAME=VALUE]...";

// Turns the value of --select into a selection and always gives one. The empty optional, which
// means that --select was absent, comes only from the caller.
std::optional<THeadlessTableSelection> SelectionOf(const std::string& text) {
    THeadlessTableSelection selection;
    if (text == "all")
        selection.Kind = THeadlessTableSelection::TKind::All;
    else if (text == "documented")
        selection.Kind = THeadlessTableSelection::TKind::Documented;
    else if (text == "none")
        selection.Kind = THeadlessTableSelection::TKind::None;
    else {
        // The three words above are matched exactly, so "ALL" arrives here and is taken as the
        // name of a table.
        selection.Kind = THeadlessTableSelection::TKind::Tables;
        std::string::size_type start = 0;
        // Splits at commas. For "A,B" the first turn adds "A" and sets start to 2; the second
        // finds no comma, so min gives the size 3, "B" is added and start becomes 4, which ends
        // the loop. Because of the <=, "A," yields "A" and an empty name. Blanks around names are
        // kept.
        while (start <= text.size()) {
            const std::string::size_type comma = std::min(text.find(',', start), text.size());
            selection.Tables.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    }
    return selection;
}

// The headless selector, printing the rows as it leaves them.
class PrintingSelectorView final : public IDBSchemaDocTableSelectorView {
public:
    // The stream is held by reference and must outlive the view.
    PrintingSelectorView(std::optional<THeadlessTableSelection> selection, std::ostream& out)
        : headless_(std::move(selection)), out_(out) {}
    void ShowModal(TDBSchemaDocSyncSelectorModel& model) override {
        // The rows are printed by a destructor, so they appear after the headless selector has
        // marked them, and also when it leaves by an exception.
        struct PrintRows {
            TDBSchemaDocSyncSelectorModel& model;
            std::ostream& out;
            ~PrintRows() {
                for (const TDBSchemaDocSyncRow& row : model.Rows())
                    out << "row Sync=" << row.Sync << " InDatabase=" << row.InDatabase
                        << " InDocumentation=" << row.InDocumentation << " Table=" << row.Table << '\n';
            }
        } print{model, out_};
        headless_.ShowModal(model);
    }

private:
    THeadlessTableSelectorView headless_;
    std::ostream& out_;
};

// Makes a schema-doc entry in a temporary project, fills it from the arguments and runs the
// synchronisation on it with the printing selector installed. Returns 2 for wrong arguments, 1 for
// failed packages or a cancelled run, 0 once the file is saved.
int SynchronizeSchemaDoc(const std::vector<std::string>& args, std::ostream& out) {
    std::optional<THeadlessTableSelection> selection;
    size_t first = 0;
    // The option is recognised only as the first argument. From here on, first is the index of
    // DOCFILE: 0 without the option, 2 with it.
    if (args.size() >= 2 && args[0] == "--select") {
        selection = SelectionOf(args[1]);
        first = 2;
    }
    // DOCFILE and DRIVER must both be there, so with --select at least four arguments. The size is
    // tested first, which makes reading args[first] valid. The dash test catches an unknown
    // option, or a --select without a value, standing where the file should be.
    if (args.size() < first + 2 || (!args[first].empty() && args[first][0] == '-')) {
        std::cerr << "vessaro-tool: usage: vessaro-tool schemadoc sync " << kSyncUsage << '\n';
        return 2;
    }
    LoadedPackages packages(PackageOptions{});
    if (packages.Failed()) return 1;
    const IntfPtr<IQ4XComponent> component = MustFindDatabaseDriver(packages.Registry(), args[first + 1]);
    const IntfPtr<IQ4XTypedProperties> properties = CreateDatabaseDriverProperties(*component);
    for (size_t i = first + 2; i < args.size(); ++i) {
        // Only the first equals sign divides, so a value may contain more of them:
        // "Connect=Server=db1" sets Connect to "Server=db1".
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos) {
            std::cerr << "vessaro-tool: expected NAME=VALUE, not: " << args[i] << '\n';
            return 2;
        }
        const std::string name = args[i].substr(0, equals);
        // The name is looked up before the value is set, so that the message can name both the
        // driver and the property.
        if (!properties->FindByName(name))
            throw Exception("The database driver " + component->GetName() + " has no property " + name);
        properties->SetValueByName(name, args[i].substr(equals + 1), false);
    }
    // The project exists only to hold the entry. The entry is a bare pointer obtained from it, so
    // the project has to be kept to the end of the function.
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    TQ4R_DBSchemaDoc* entry = project->GetDBSchemaDocs().Add("Sync");
    entry->SetDriverName(component->GetName());
    entry->SetDocFilename(args[first]);
    entry->SetProperties(properties);

    PrintingSelectorView view(selection, out);
    // The view is installed as a bare pointer to a local object. The guard below is declared after
    // the view and so runs before the view is destroyed, on each way out including an exception,
    // which leaves no pointer to a dead object.
    SetDBSchemaDocTableSelectorView(&view);
    struct Uninstall {
        ~Uninstall() { SetDBSchemaDocTableSelectorView(nullptr); }
    } uninstall;
    TDBSchemaDocSyncFiles files;
    // The file names are read only after success. The rows have been printed by the view before
    // this, if the selector was shown.
    if (!SynchronizeDBSchemaDoc(*entry, *component, false, &files)) {
        out << "cancelled\n";
        return 1;
    }
    // An empty backup name means there is no backup to report, and the line is left out.
    if (!files.BackupFileName.empty()) out << "backup " << files.BackupFileName << '\n';
    out << "saved " << files.SavedFileName << '\n';
    return 0;
}

}  // namespace

// Any number of arguments passes the table, since the number of properties is open;
// SynchronizeSchemaDoc checks the rest.
void AddSchemaDocSyncCommands(CommandTable& table) {
    table.push_back({"schemadoc sync", kSyncUsage,
                     "synchronises the database-schema documentation file with the database the driver reads "
                     "(properties as for 'dbdriver read'): the tables are marked as --select says (a list of names, "
                     "or a button of the selection window; without it the selection is cancelled); prints the rows, "
                     "then 'backup FILE' and 'saved FILE', or 'cancelled' (exit code 1, also after a driver error)",
                     kAnyArgumentCount, SynchronizeSchemaDoc});
}

}  // namespace vessaro::tool
