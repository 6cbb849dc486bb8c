#pragma once
// "DatabaseSchema": one documented database schema while the library
// overview lists them.

#include <memory>
#include <string>

#include "output/helpsource/q4r_object.h"

namespace vessaro {

class TqsDBSchemaDoc_Schema;
class TqsSymbolName;

class TQ4R_TemplatoObject_DBSchema : public TqsTemplatoLanguage_Q4RObject {
public:
    TQ4R_TemplatoObject_DBSchema();
    ~TQ4R_TemplatoObject_DBSchema() override;
    std::string ClassName() const override { return "TQ4R_TemplatoObject_DBSchema"; }

    // Not owned; nil keeps the symbol of the last schema.
    void SetSchema(TqsDBSchemaDoc_Schema* schema);
    TqsDBSchemaDoc_Schema* GetSchema() const { return schema_; }

private:
    TqsDBSchemaDoc_Schema* schema_ = nullptr;
    std::unique_ptr<TqsSymbolName> symbolName_;
};

}  // namespace vessaro
