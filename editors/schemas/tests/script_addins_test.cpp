// The language scripts as add-ins of "Syntax Memo Script AddIns" and the
// provider service, registered with an application as the program does.

#include <gtest/gtest.h>

#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_addins.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

class ScriptAddInsTest : public ApplicationFixture {};

TEST_F(ScriptAddInsTest, TheLanguageScriptsAreFoundByNameThroughTheProvider) {
    QueueSyntaxMemoScripts();
    app->RegisterAutoRegistered(true);
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kSyntaxMemoScriptAddInsCategory);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetName(), "Syntax Memo Script AddIns");
    EXPECT_EQ(category->GetAddIns()->GetCount(), 5);
    for (const char* name : {"Pascal", "vb", "JAVA", "CPP", "Html"}) {
        SCOPED_TRACE(name);
        IntfPtr<TqsScriptParser> parser = GetSyntaxMemoParser(name);
        ASSERT_TRUE(parser);
        EXPECT_EQ(parser.get(), LanguageScriptParser(name).get());
    }
    EXPECT_FALSE(InstalledScriptParser("QSHelpSource"));
}

}  // namespace
}  // namespace vessaro
