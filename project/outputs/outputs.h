#pragma once
// Lists of outputs: a read-only list (the outputs chosen for one build) and
// the project's outputs, which make new outputs of an engine.

#include <string>

#include "project/output_interfaces.h"

namespace vessaro {

class TVessaroProject;

class TQ4ROutputs_ReadOnly : public TQ4XListBase, public virtual IQ4ROutputs_ReadOnly {
public:
    // The callback (may be empty) fires after every Add and Remove.
    explicit TQ4ROutputs_ReadOnly(ChangeEvent onChange = nullptr) : onChange_(std::move(onChange)) {}
    IntfPtr<IQ4ROutput> GetItem(int index) override;
    // The output must not be nil.
    virtual void Add(IntfPtr<IQ4ROutput> output);

protected:
    void Changed();

private:
    ChangeEvent onChange_;
};

class TQ4ROutputs final : public WithDeepRelease<TQ4ROutputs_ReadOnly>, public virtual IQ4ROutputs {
public:
    // Reports its changes to the project, which it does not keep alive.
    explicit TQ4ROutputs(TVessaroProject& project);
    IntfPtr<IQ4ROutput> GetItem(int index) override { return TQ4ROutputs_ReadOnly::GetItem(index); }
    void Add(IntfPtr<IQ4ROutput> output) override { TQ4ROutputs_ReadOnly::Add(std::move(output)); }
    IntfPtr<IQ4ROutput> AddNew(const std::string& name, IQ4XComponent* engine) override;
    IntfPtr<IQ4ROutput> AddNewForEngine(const std::string& name, const std::string& engineName) override;
    IntfPtr<IQ4ROutput> FindByID(std::int32_t id) override;
    IntfPtr<IQ4ROutput> FindByName(const std::string& name) override;
    int Remove(IQ4ROutput* output) override;
    // The format name of the engine, with 2 to 999 after it when taken.
    std::string SuggestOutputName(IQ4ROutputEngineInfo& engineInfo);

private:
    std::shared_ptr<TVessaroProject*> project_;
};

}  // namespace vessaro
