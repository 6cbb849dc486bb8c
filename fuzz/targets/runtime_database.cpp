// The run-time database (.Q4R) as the browser opens it: the browser object
// reads it read-only and hands out the stored diagrams of its classes in
// both directions, and the main window's model fills its lists from it or
// refuses it with its one message.

#include <string>

#include "browser/browser_settings.h"
#include "browser/main_window_model.h"
#include "browser/vessaro_browser.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "platform/registry_store.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro::fuzz {

int RuntimeDatabase(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.Q4R", AsText(data, size));
    Expect([&] {
        TqsVessaroBrowser browser;
        browser.Connect(file);
        const TL1OPascalSymbolTable& table = *browser.GetSymbolTable();
        TStringList routines;
        browser.AddRoutineNamesWithUnits(routines);
        for (int i = 0; i < table.ClassCount() && i < 50; ++i) {
            browser.GetTreeDiagram(table.GetClass(i)->GetName(), true);
            browser.GetTreeDiagram(table.GetClass(i)->GetName(), false);
        }
    });
    // Whatever the file holds, the model opens it or shows why not; what
    // escapes it is a finding.
    Expect([&] {
        // One setting for the process: it is written back only at its end.
        static TqsRegistryStore store(ScratchDirectory() + "/registry");
        static TVessaroBrowserSettings settings(store);
        TqsVessaroBrowser browser;
        TBrowserMainWindowModel model(browser, settings);
        const bool opened = model.Connect(file);
        const int units = opened ? browser.GetSymbolTable()->UnitCount() : 0;
        if (model.lstUnits.Items().Count() != units) Finding("the unit list does not hold the table's units");
        if (!opened)
            for (TBrowserList* list : model.Lists())
                if (list->Items().Count() != 0) Finding(list->Name() + " is filled after a failed opening");
    });
    return 0;
}

}  // namespace vessaro::fuzz
