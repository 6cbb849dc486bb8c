#include "framework/actions/command_manager.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XApplication_Imp";
}

TqsQ4XCommandManager::TqsQ4XCommandManager(IqsMainWindow* mainWindow) : mainWindow_(mainWindow) {
    QS_ASSERT(mainWindow_, kUnit);
}

void TqsQ4XCommandManager::RegisterGlobalCommand(IqsComponent* command, int categoryNumber, TAction* action) {
    QS_ASSERT(command && action, kUnit);
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    IntfPtr<IqsCommandCategory> category = app->GetCommandCategories()->FindByID(categoryNumber);
    IntfPtr<IqsAddIn> addIn = app->GetAddInContainers()->FindAddIn(command->GetGUID());
    QS_ASSERT(addIn, kUnit);
    if (!category) {
        app->ReportAddInBug(addIn.get(), "Tried to register Global Command of unexisting Category",
                            "IqsCommandManager.RegisterGlobalCommand");
        return;
    }
    category->InstallCommand(addIn.get(), action);
}

bool TqsQ4XCommandManager::HasCommandCategory(int number) {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    return static_cast<bool>(app->GetCommandCategories()->FindByID(number));
}

IntfPtr<IInterface> TqsQ4XCommandCategory::GetParent() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    return app ? IntfPtr<IInterface>(app->GetCommandCategories().get()) : nullptr;
}

void TqsQ4XCommandCategory::InstallCommand(IqsAddIn* addIn, TAction* action) {
    QS_ASSERT(addIn && action, kUnit);
    if (handler_) handler_(addIn, id_, action);
}

void TqsQ4XCommandCategories::Add(IntfPtr<IqsCommandCategory> category) {
    QS_ASSERT(category, kUnit);
    Items.push_back(IntfPtr<IInterface>(category.get()));
}

IntfPtr<IqsCommandCategory> TqsQ4XCommandCategories::FindByID(int number) {
    for (const IntfPtr<IInterface>& item : Items) {
        auto* category = dynamic_cast<IqsCommandCategory*>(item.get());
        if (category && category->GetID() == number) return IntfPtr<IqsCommandCategory>(category);
    }
    return nullptr;
}

}  // namespace vessaro
