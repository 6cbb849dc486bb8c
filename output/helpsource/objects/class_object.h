#pragma once
// "Class": the class of a unit whose topic is being written, with its
// subclasses, implemented interfaces and component image.

#include <string>

#include "output/helpsource/objects/class_or_interface_object.h"

namespace vessaro {

class TOPascal_Class;

class TQ4R_TemplatoObject_Class : public TQ4R_TemplatoObject_ClassOrInterface {
public:
    TQ4R_TemplatoObject_Class();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Class"; }

    void SetClass(TOPascal_Class* classItem);
    TOPascal_Class* GetClass() const;

    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "c"; }
    // Through "Class_NameOnly".
    void EnumAncestors(TqsCompiledTemplate& itemTemplate) override;

private:
    // Whether the image handler has a component image of the class's name
    // (it is then marked used and written by the build).
    bool HasImage() const;
};

}  // namespace vessaro
