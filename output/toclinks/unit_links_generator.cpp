// "UnitLinks": a link per unit of the Delphi model.

#include "output/toclinks/toc_link_generators.h"

#include "foundation/base/errors.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "output/toclinks/output_translator.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Adds one topic link per unit of the Delphi model to a contents item. GenerateLinks takes the
// item and the output's translator from its args and passes them to AddUnitLinks, which asks
// LinkTargetOf where the links go and then walks the units in model order.
constexpr const char* kUnit = "Q4R_UnitLinksTOCLinkGenerator";
}

// AddBook runs on each call for a titled item, so call this once per run and keep the result.
IntfPtr<IQ4RTOC_ItemCollection> LinkTargetOf(IQ4RTOC_TOCLinkGenerator& item) {
    if (item.GetTitle().empty()) return IntfPtr<IQ4RTOC_ItemCollection>(&item);
    return item.AddBook(item.GetTitle());
}

// The target is chosen before the model is looked at, so a titled item gets its book even when
// there is no DelphiCode object.
void AddUnitLinks(IQ4RTOC_TOCLinkGenerator& item, IVessaro_SymbolLinkTranslator& translator) {
    const IntfPtr<IQ4RTOC_ItemCollection> target = LinkTargetOf(item);
    // Keep this ahead of GetFirstInstance: the instance and its units are read straight after,
    // with no later wait.
    WaitForDelphiModel();
    const IntfPtr<IQ4X_Object> code = TDelphi_DelphiCode::ObjectType()->GetFirstInstance();
    if (!code) return;
    const IntfPtr<IQ4X_ObjectList> units = TDelphi_DelphiCode::GetUnits(code.get());
    TqsSymbolName symbol;
    for (int i = 0; i < units->GetCount(); ++i) {
        const std::string name = TDelphi_Unit::GetName(units->GetItem(i).get());
        symbol.SetAsUnit(name);
        target->AddTopicLink(name, translator.SymbolToTopicID(symbol));
    }
}

void TQ4RTocLinkGenerator_UnitLinks::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IQ4RTOC_TOCLinkGenerator> item = args->GetCurrentItem();
    const IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs = args->GetTaskArgs();
    QS_ASSERT(item && taskArgs, kUnit);
    AddUnitLinks(*item, *CurrentSymbolLinkTranslator(*taskArgs));
}

}  // namespace vessaro
