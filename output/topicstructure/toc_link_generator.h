#pragma once
// Link generators of contents trees: a "TOCLinkGenerator" item of a topic
// file asks the generator registered under its name to fill it, at build
// time, with books and links.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RTOC_TOCLinkGenerator;
class IQ4XComponentCategory;

// The registry category of the generators.
inline constexpr const char* kTOCLinkGeneratorsCategory = "BuildProcess/TOCLinkGenerators";

class IQ4RTocLinkGeneratorArgs : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0DBC6D98-D48F-4408-9C00-363C4274DE15}");
    virtual IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> GetTaskArgs() = 0;
    // The item being filled; nil before the first.
    virtual IntfPtr<IQ4RTOC_TOCLinkGenerator> GetCurrentItem() = 0;
    virtual void SetCurrentItem(IntfPtr<IQ4RTOC_TOCLinkGenerator> item) = 0;
    virtual IntfPtr<IQ4XComponentCategory> GetGeneratorCategory() = 0;
};

class IQ4RTocLinkGenerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{4A3DE2FC-CAE6-4B58-9D1D-B2D4A6FD8EFE}");
    // Fills the args' current item.
    virtual void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) = 0;
};

class TQ4RTocLinkGeneratorArgs final : public TInterfacedObject, public IQ4RTocLinkGeneratorArgs {
public:
    // Both are required (assertion).
    TQ4RTocLinkGeneratorArgs(IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs,
                             IntfPtr<IQ4XComponentCategory> generatorCategory);
    ~TQ4RTocLinkGeneratorArgs() override;
    IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> GetTaskArgs() override;
    IntfPtr<IQ4RTOC_TOCLinkGenerator> GetCurrentItem() override;
    void SetCurrentItem(IntfPtr<IQ4RTOC_TOCLinkGenerator> item) override;
    IntfPtr<IQ4XComponentCategory> GetGeneratorCategory() override;

private:
    IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs_;
    IntfPtr<IQ4RTOC_TOCLinkGenerator> currentItem_;
    IntfPtr<IQ4XComponentCategory> generatorCategory_;
};

// Finds the generator named by the item's ID in the args' category and lets
// it fill the item; an unknown name is a user warning and leaves the item
// as it is. The args are required (assertion).
void ExpandLinkGenerator(IQ4RTOC_TOCLinkGenerator& item, IQ4RTocLinkGeneratorArgs* args);

}  // namespace vessaro
