/*
 * Supplies small in-memory objects that tests hand to the build engine in place of a real project
 * and its outputs. Outputs go into a list through its constructor, tasks through Add, and both
 * lists keep them in the Items of their shared base and cast them back to the wanted interface on
 * access. A task carries the output it works for and its invoke kind, so a test can pair tasks
 * with outputs freely. Whatever the tests do not need answers null, zero or an empty text, so code
 * under test must not rely on it.
 */
#pragma once
// Stand-ins for what the build engine takes from parts that come later: an
// output, a list of outputs, a task for output, a task list and a project.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/components/list_base.h"
#include "framework/components/project_services.h"
#include "project/output_interfaces.h"
#include "project/stub_task_for_output.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro::testing_support {

class TFakeOutput final : public TInterfacedObject, public virtual IQ4ROutput {
public:
    TFakeOutput(std::string name, std::int32_t id) : name_(std::move(name)), id_(id) {}
    // Has nothing to let go of: the object holds a name and a number, and no references to others.
    void DeepRelease() override {}
    std::string GetName() override { return name_; }
    IntfPtr<IQ4ROutputEngineSettings> GetEngineSettings() override { return nullptr; }
    std::string GetEngineName() override { return "WinHelp"; }
    std::int32_t GetID() override { return id_; }
    IntfPtr<IQ4ROutputEngineInfo> GetEngineInfo() override { return nullptr; }
    IntfPtr<IVessaroProject> GetProject() override { return nullptr; }
    // The one setter that has an effect; the template setters below drop what they are given.
    void SetName(const std::string& name) override { name_ = name; }
    std::int32_t GetEngineKind() override { return 1; }
    std::string GetHyperlinkTranslatorPath() override { return {}; }
    std::string GetHelpFileName() override { return {}; }
    std::string GetHelpProjectFileName() override { return {}; }
    std::string GetDBSchemaTopicFileName(const std::string&) override { return {}; }
    std::string GetOverviewTopicFileName() override { return {}; }
    std::string GetUnitDependenciesTopicFileName() override { return {}; }
    std::string GetUnitTopicFileName(IQ4RSourceFile*) override { return {}; }
    std::string GetTOCWriterPath() override { return {}; }
    std::string GetElementStylesTemplateFileName() override { return {}; }
    std::string GetPageDefTemplateFileName() override { return {}; }
    std::string GetReservedTemplateFileName() override { return {}; }
    std::string GetDelphiTemplateFileName() override { return {}; }
    std::string GetDBSchemaTemplateFileName() override { return {}; }
    std::string GetDelphiOutputTemplate() override { return {}; }
    void SetDelphiOutputTemplate(const std::string&) override {}
    std::string GetElementStyleOutputTemplate() override { return {}; }
    std::string GetPageStyleOutputTemplate() override { return {}; }
    void SetElementStyleOutputTemplate(const std::string&) override {}
    void SetPageStyleOutputTemplate(const std::string&) override {}

private:
    std::string name_;
    std::int32_t id_;
};

// A fixed list of outputs: it is filled on construction and offers no way to add through its own
// methods.
class TFakeOutputs final : public TQ4XListBase, public virtual IQ4ROutputs_ReadOnly {
public:
    TFakeOutputs() = default;
    explicit TFakeOutputs(const std::vector<IntfPtr<IQ4ROutput>>& outputs) {
        // Keeps the order given, so index 0 is the first output passed in.
        for (const IntfPtr<IQ4ROutput>& output : outputs) Items.emplace_back(output.get());
    }
    // Items holds the entries under a general interface, so the entry is cast to an output before
    // it is wrapped.
    IntfPtr<IQ4ROutput> GetItem(int index) override { return IntfPtr<IQ4ROutput>(ItemAs<IQ4ROutput>(index)); }
};

// Only the component, the output and the invoke kind mean anything here.
class TFakeTaskForOutput final : public TStubTaskForOutput {
public:
    // Takes the invoke kind as a bare number and hands it back unchecked, so a test can pass any
    // value of a byte.
    TFakeTaskForOutput(IntfPtr<IQ4ROutput> output, std::uint8_t invokeKind)
        : output_(std::move(output)), invokeKind_(invokeKind) {}
    IntfPtr<IQ4ROutput> GetOutput() override { return output_; }
    std::uint8_t GetInvokeKind() override { return invokeKind_; }

private:
    IntfPtr<IQ4ROutput> output_;
    std::uint8_t invokeKind_;
};

// Unlike the outputs, this list starts empty and grows through Add, in the order of the calls.
class TFakeTasksForOutput final : public TQ4XListBase, public virtual IQ4RBuildProcess_TasksForOutput {
public:
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetItem(int index) override {
        return IntfPtr<IQ4RBuildProcess_TaskForOutput>(ItemAs<IQ4RBuildProcess_TaskForOutput>(index));
    }
    void Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) override { Items.emplace_back(task.get()); }
    // Makes no task and leaves the list as it was; a test builds its own TFakeTaskForOutput and
    // passes it to Add.
    IntfPtr<IQ4RBuildProcess_TaskForOutput> AddNew(IQ4XComponent*, IQ4ROutput*) override { return nullptr; }
};

// A project with no Delphi part and no files to collect: CollectFiles leaves the string list
// untouched and reports 0.
class TFakeProject final : public TInterfacedObject, public virtual IVessaroProject {
public:
    IntfPtr<IVessaroProject_Delphi> GetDelphi() override { return nullptr; }
    int CollectFiles(int, TStringList*) override { return 0; }
    int GetDelphiVersion() override { return 7; }
};

}  // namespace vessaro::testing_support
