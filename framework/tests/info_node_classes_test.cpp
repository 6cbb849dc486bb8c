#include "framework/actions/info_node_classes.h"
#include "framework/actions/info_node_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"

using namespace vessaro;

namespace {

std::vector<std::string> IDs(IqsInfoNodeClasses& classes) {
    std::vector<std::string> ids;
    for (int i = 0; i < classes.GetCount(); ++i) ids.push_back(classes.GetItem(i)->GetID());
    return ids;
}

TEST(InfoNodeClasses, TheSystemsListIsSortedIgnoringCaseAndChildListsKeepInsertionOrder) {
    const IntfPtr<IqsInfoNodeSystem> system(new TqsInfoNodeSystem);
    const IntfPtr<IqsInfoNodeClasses> all = system->GetNodeClasses();
    TheInfoNodeSystem() = nullptr;
    for (const char* id : {"project", "Output", "b", "output"}) all->AddNew(id);
    EXPECT_EQ(IDs(*all), (std::vector<std::string>{"b", "Output", "output", "project"}));

    const IntfPtr<IqsInfoNodeClasses> children = all->GetItem(0)->GetChildClasses();
    for (const char* id : {"z", "a"}) children->AddNew(id);
    EXPECT_EQ(IDs(*children), (std::vector<std::string>{"z", "a"}));
}

TEST(InfoNodeClasses, FindIgnoresCaseAndFindRequiredNamesAMissingID) {
    const IntfPtr<IqsInfoNodeClasses> classes(new TqsSortedinfoNodeClasses);
    const IntfPtr<IqsWriteableInfoNodeClass> engine = classes->AddNew("outputengine.WinHelp");
    EXPECT_EQ(classes->Find("OUTPUTENGINE.winhelp"), engine);
    EXPECT_FALSE(classes->Find("outputengine.Other"));
    try {
        classes->FindRequired("outputengine.Other");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to find nodeclass with nodeID=outputengine.Other");
    }
}

TEST(InfoNodeClasses, TheHeaderFallsBackToTheText) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(nullptr, "x"));
    EXPECT_FALSE(nodeClass->GetDynamic());
    EXPECT_EQ(nodeClass->GetCardinality(), 0);
    nodeClass->SetText("Text");
    EXPECT_EQ(nodeClass->GetHeader(), "Text");
    nodeClass->SetHeader("Header");
    EXPECT_EQ(nodeClass->GetHeader(), "Header");
    EXPECT_EQ(nodeClass->GetText(), "Text");
}

}  // namespace
