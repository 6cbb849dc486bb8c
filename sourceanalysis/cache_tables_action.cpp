// The debug action that shows the cache window.

#include "sourceanalysis/cache_tables_action.h"

#include "framework/actions/simple_action.h"
#include "framework/components/component_caption.h"
#include "sourceanalysis/cache/cache_tables_browser.h"

namespace vessaro {

// One action object is made at registration, while the window is shown only when the action runs.
// The lambda ignores the component it is given and captures nothing, so it needs no state from
// here.
void RegisterCacheTablesAction(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(
        kDebugSimpleActionsCategory, "showcachetables",
        IntfPtr<IInterface>(static_cast<IqsSimpleAction*>(
            new TqsSimpleAction([](IQ4XComponent*) { ShowCacheTablesDiagnostics(); }))),
        "Shows the cache tables of parsed units and unit docs", "", ComponentCaption("Cache Tables..."));
}

}  // namespace vessaro
