#pragma once
// The model API generator: writes the Object Pascal source of a typed access
// unit for one object-model namespace, one class of static members per
// object type, in the shape of the hand-written Delphi and Doc model units.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4X_ObjectModelNamespace;
class IQ4X_ObjectType;
class IQ4X_Property;
class IqsWriterWithIndentHandling;

class TDelphiModelAPIGenerator {
public:
    TDelphiModelAPIGenerator();
    ~TDelphiModelAPIGenerator();
    TDelphiModelAPIGenerator(const TDelphiModelAPIGenerator&) = delete;
    TDelphiModelAPIGenerator& operator=(const TDelphiModelAPIGenerator&) = delete;

    // The unit's text (lines end in CR LF); the date text goes into the
    // heading as given. The namespace is required (assertion).
    std::string Generate(IQ4X_ObjectModelNamespace* nameSpace, const std::string& dateText);

private:
    void WriteStart(const std::string& dateText);
    void WriteType(IQ4X_ObjectType* type);
    void WriteProperty(IQ4X_ObjectType* type, IQ4X_Property* property);

    IntfPtr<IqsWriterWithIndentHandling> declaration_;
    IntfPtr<IqsWriterWithIndentHandling> implementation_;
    std::string namespaceName_;
};

// The unit for the namespace of that name, which must exist (the object
// models' must-find error otherwise).
std::string GenerateModelAPIUnit(const std::string& namespaceName, const std::string& dateText);

// Today's local date as the generator's heading shows it: yyyy-mm-dd.
std::string TodaysDateText();

}  // namespace vessaro
