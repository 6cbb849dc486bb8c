/*
 * Checks how lists of info node classes order and find their members, how one class falls back
 * from header to text and from display image index to image, and how a system hands its default
 * editor to dynamic classes. Classes come from AddNew on a list or are built alone without an
 * owner, and are read back through Find, GetItem and GetRuntimeInfo. The tests that build a
 * TqsInfoNodeSystem set the global TheInfoNodeSystem to null, so the system does not stay
 * reachable there for later tests.
 */
#include "framework/actions/info_node_classes.h"
#include "framework/actions/info_node_system.h"
#include "framework/images/image_list_interfaces.h"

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
    // The local pointer still holds the system, so its lists stay usable after the global is
    // cleared.
    TheInfoNodeSystem() = nullptr;
    // Byte order would put "Output" before "b", so "b" in front shows that case is ignored.
    // "Output" and "output" compare equal, yet both stay, in the order they were added.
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
        // The message repeats the ID as the caller spelled it.
        EXPECT_EQ(e.Message(), "Unable to find nodeclass with nodeID=outputengine.Other");
    }
}

TEST(InfoNodeClasses, TheHeaderFallsBackToTheText) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(nullptr, "x"));
    EXPECT_FALSE(nodeClass->GetDynamic());
    EXPECT_EQ(nodeClass->GetCardinality(), 0);
    // With no header set, GetHeader gives the text. Setting a header afterwards leaves the text as
    // it was.
    nodeClass->SetText("Text");
    EXPECT_EQ(nodeClass->GetHeader(), "Text");
    nodeClass->SetHeader("Header");
    EXPECT_EQ(nodeClass->GetHeader(), "Header");
    EXPECT_EQ(nodeClass->GetText(), "Text");
}

}  // namespace

namespace {

// Tests compare these editors by identity, so CreateEditor has nothing to make.
class TInfoNodeTestEditor final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    IntfPtr<IInterface> CreateEditor() override { return nullptr; }
};

class TInfoNodeTestImage final : public TInterfacedObject, public virtual IqsQ4XImageListImage {
public:
    explicit TInfoNodeTestImage(int index) : index_(index) {}
    std::string GetName() override { return "i"; }
    int GetIndex() override { return index_; }
    void SetIndex(int index) override { index_ = index; }
    IntfPtr<IqsQ4XImageListCategory> GetCategory() override { return nullptr; }

private:
    int index_;
};

TEST(InfoNodeClasses, TheDisplayImageIndexFallsBackToTheImagesIndex) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(nullptr, "x"));
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> info = nodeClass->GetRuntimeInfo();
    // The display index is looked up in three steps: an index set directly, then the image's own
    // index, then -1. Here that gives -1, 4 and 7 in turn, while GetImageIndex stays at 4 because
    // it reads the image.
    EXPECT_EQ(info->GetDisplayImageIndex(), -1);
    info->SetImage(IntfPtr<IqsQ4XImageListImage>(new TInfoNodeTestImage(4)));
    EXPECT_EQ(info->GetDisplayImageIndex(), 4);
    info->SetDisplayImageIndex(7);
    EXPECT_EQ(info->GetDisplayImageIndex(), 7);
    EXPECT_EQ(info->GetImageIndex(), 4);
}

TEST(InfoNodeClasses, TheDefaultEditorGoesToEveryDynamicClassEachTimeItIsSet) {
    const IntfPtr<IqsInfoNodeSystem> system(new TqsInfoNodeSystem);
    const IntfPtr<IqsWriteableInfoNodeClass> dynamic = system->GetNodeClasses()->AddNew("Outputs");
    const IntfPtr<IqsWriteableInfoNodeClass> fixed = system->GetNodeClasses()->AddNew("Project");
    dynamic->SetDynamic(true);
    const IntfPtr<IqsInfoNodeEditorAddIn> own(new TInfoNodeTestEditor), first(new TInfoNodeTestEditor), second(new TInfoNodeTestEditor);
    // This class is not dynamic and has its own editor, which must survive both defaults set
    // below.
    fixed->GetRuntimeInfo()->SetNodeEditorAddIn(own);
    system->SetDefaultNodeEditorAddIn(first);
    EXPECT_EQ(dynamic->GetRuntimeInfo()->GetNodeEditorAddIn(), first);
    // The second default replaces the first on the dynamic class, so the editor is handed out at
    // each set and not just where none is present.
    system->SetDefaultNodeEditorAddIn(second);
    EXPECT_EQ(dynamic->GetRuntimeInfo()->GetNodeEditorAddIn(), second);
    EXPECT_EQ(fixed->GetRuntimeInfo()->GetNodeEditorAddIn(), own);
    // A class made dynamic later takes the default at once.
    const IntfPtr<IqsWriteableInfoNodeClass> late = system->GetNodeClasses()->AddNew("Late");
    late->SetDynamic(true);
    EXPECT_EQ(late->GetRuntimeInfo()->GetNodeEditorAddIn(), second);
    EXPECT_EQ(system->GetNodeClasses()->Find("outputs"), dynamic);
    EXPECT_EQ(system->GetTreeSchemas()->FindOrAdd("GlobalConfig")->GetCaption(), "GlobalConfig");
    // The schema exists since the line above, so FindOrAdd must return it for another spelling
    // instead of adding a second one.
    EXPECT_EQ(system->GetTreeSchemas()->FindOrAdd("globalconfig"), system->GetTreeSchemas()->Find("GLOBALCONFIG"));
    TheInfoNodeSystem() = nullptr;
}

}  // namespace
