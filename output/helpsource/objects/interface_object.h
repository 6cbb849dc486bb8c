#pragma once
// "Interface": the interface of a unit whose topic is being written, with
// its sub-interfaces and the classes that implement it.

#include <string>

#include "output/helpsource/objects/class_or_interface_object.h"

namespace vessaro {

class TOPascal_Interface;

class TQ4R_TemplatoObject_Interface : public TQ4R_TemplatoObject_ClassOrInterface {
public:
    TQ4R_TemplatoObject_Interface();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Interface"; }

    void SetInterface(TOPascal_Interface* interfaceItem);
    TOPascal_Interface* GetInterface() const;

    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "i"; }
    // Through "Interface_NameOnly".
    void EnumAncestors(TqsCompiledTemplate& itemTemplate) override;
};

}  // namespace vessaro
