#pragma once
// The values of the build variables of one build: one value per global
// variable, one value per output for each per-output variable, made from the
// declarations in "BuildProcess/Variables"; their look-up and release.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildVariableInfo;
class IQ4RBuildProcess_TaskForOutput;
class IQ4ROutput;
class IQ4ROutputs_ReadOnly;
class IQ4XSimpleNamedValue;

class IQ4RBuildProcess_Variables : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{7710D704-49F8-4772-AB18-D95A28C77FCB}");
    // The value for the current task's output (global values only when there
    // is no current task or it runs once per build); raises when not found.
    virtual IntfPtr<IQ4XSimpleNamedValue> GetVariable(const std::string& name) = 0;
    // The same; nil when not found.
    virtual IntfPtr<IQ4XSimpleNamedValue> FindVariable(const std::string& name) = 0;
    // The value for that output (nil: global values only); raises when not found.
    virtual IntfPtr<IQ4XSimpleNamedValue> GetVariableForOutput(const std::string& name, IQ4ROutput* output) = 0;
    // The same; nil when not found.
    virtual IntfPtr<IQ4XSimpleNamedValue> FindVariableForOutput(const std::string& name, IQ4ROutput* output) = 0;
};

// What the executors do with the variables of a build.
class IQ4RBuildProcess_Variables_Internal : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{71D5E25E-97D4-422E-8ABF-914B5F5A54BD}");
    // Creates every value of the build for these outputs.
    virtual void InitializeVariables(IQ4ROutputs_ReadOnly* outputs) = 0;
    // Releases the per-output values; harmless when repeated.
    virtual void ReleaseVariables() = 0;
    virtual IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() = 0;
    virtual void SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) = 0;
};

// One value of one build with its declaration; neither is nil.
class TL0Variable final : public TObject {
public:
    TL0Variable(IntfPtr<IQ4RBuildVariableInfo> info, IntfPtr<IQ4XSimpleNamedValue> value);
    ~TL0Variable() override;
    IQ4RBuildVariableInfo& GetInfo() const { return *info_; }
    const IntfPtr<IQ4XSimpleNamedValue>& GetValue() const { return value_; }
    // An object value is freed and cleared when the declaration says Release
    // (kept otherwise); an interface value is cleared; others stay.
    void Release();

private:
    IntfPtr<IQ4RBuildVariableInfo> info_;
    IntfPtr<IQ4XSimpleNamedValue> value_;
};

// One set of values, by name ignoring case. Destroying the set releases its
// values.
class TL0Variables final : public TObject {
public:
    TL0Variables();
    ~TL0Variables() override;
    void Add(std::unique_ptr<TL0Variable> variable);
    // Sorts by name; look-ups need it.
    void Sort();
    TL0Variable* Find(const std::string& name) const;
    void ReleaseAll();

private:
    std::vector<std::unique_ptr<TL0Variable>> variables_;
};

// The values of one output.
class TL0VariablesForOutput final : public TObject {
public:
    // The output must not be nil.
    TL0VariablesForOutput(IntfPtr<IQ4ROutput> output, std::unique_ptr<TL0Variables> variables);
    ~TL0VariablesForOutput() override;
    IQ4ROutput& GetOutput() const { return *output_; }
    TL0Variables& GetVariables() const { return *variables_; }

private:
    IntfPtr<IQ4ROutput> output_;
    std::unique_ptr<TL0Variables> variables_;
};

// The variables of one build. Empty until InitializeVariables; the values of
// the global set live until the object is destroyed, which frees the objects
// of global OBJECT variables declared with Release as ReleaseVariables does
// for the per-output ones.
class TQ4RBuildProcess_Variables final : public TInterfacedObject,
                                         public virtual IQ4RBuildProcess_Variables,
                                         public virtual IQ4RBuildProcess_Variables_Internal {
public:
    TQ4RBuildProcess_Variables();
    ~TQ4RBuildProcess_Variables() override;

    IntfPtr<IQ4XSimpleNamedValue> GetVariable(const std::string& name) override;
    IntfPtr<IQ4XSimpleNamedValue> FindVariable(const std::string& name) override;
    IntfPtr<IQ4XSimpleNamedValue> GetVariableForOutput(const std::string& name, IQ4ROutput* output) override;
    IntfPtr<IQ4XSimpleNamedValue> FindVariableForOutput(const std::string& name, IQ4ROutput* output) override;

    // Looks up "BuildProcess/Variables" in the program's registry (it must
    // exist). Values made before replace nothing: they are released first.
    void InitializeVariables(IQ4ROutputs_ReadOnly* outputs) override;
    void ReleaseVariables() override;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override;
    void SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) override;

private:
    // The output of the current task; nil without one or for a per-build task.
    IntfPtr<IQ4ROutput> CurrentOutput();
    TL0Variables& MustFindVariablesForOutputFor(IQ4ROutput& output);
    [[noreturn]] static void RaiseNotFound(const std::string& name, IQ4ROutput* output);

    std::unique_ptr<TL0Variables> globalValues_;
    std::vector<std::unique_ptr<TL0VariablesForOutput>> perOutputValues_;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> currentTask_;
};

}  // namespace vessaro
