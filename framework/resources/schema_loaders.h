#pragma once
// The loaders of ".schema" and ".schema_doc" files. Loading a package only
// registers each file as a component named after the file's base name, in
// "Q4RSchemas" or "Q4RSchemas/Doc"; the file is parsed the first time the
// component is used.

#include <string>

#include "framework/components/component_interfaces.h"

namespace vessaro {

class TqsQ4XResourceLoader_Schema : public TInterfacedObject,
                                    public virtual IQ4XResourceLoaderInfo,
                                    public virtual IQ4XResourceComponentMaterializer,
                                    public virtual IQ4XResourceLoader {
public:
    static constexpr std::int32_t kPriority = 150;

    std::int32_t GetPriority() override { return kPriority; }
    void LoadResource(IQ4XResourcePackageFile* file) override;

    virtual std::string GetCategoryName();
    // The schema built by the service "Services"/"SchemaLoader", in a holder;
    // nil when the file gives no schema.
    IntfPtr<IInterface> Materialize(IQ4XResourcePackageFile* resourceFile) override;
};

class TqsQ4XResourceLoader_Schema_Doc final : public TqsQ4XResourceLoader_Schema {
public:
    std::string GetCategoryName() override;
    // The file parsed against the meta-schema "QSSchema": the document.
    IntfPtr<IInterface> Materialize(IQ4XResourcePackageFile* resourceFile) override;
};

}  // namespace vessaro
