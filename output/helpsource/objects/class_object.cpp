// The "Class" object: its current class, symbol, image and relations.

#include "output/helpsource/objects/class_object.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/trace.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/objects/declaration_links.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Answers template queries about the current class: flags, image names, implemented interfaces,
// direct subclasses, ancestors and topic links. The answers are worked out when asked and assert a
// current item, so SetClass has to come first. The name lists fill a name-only object of the
// engine, set its parity and run the item template once per name.
TQ4R_TemplatoObject_Class::TQ4R_TemplatoObject_Class() : TQ4R_TemplatoObject_ClassOrInterface(false) {
    auto flag = [this](const char* name, std::function<bool(const TOPascal_Class&)> answer) {
        // The cast relies on the item having come through SetClass; an interface stored through
        // the inherited SetClassOrInterface would break it.
        RegisterBooleanQuery(name, [this, answer] { return answer(static_cast<const TOPascal_Class&>(Required())); });
    };
    flag("IsComponent", [](const TOPascal_Class& c) { return c.IsComponent(); });
    flag("IsPacked", [](const TOPascal_Class& c) { return c.IsPacked; });
    flag("ImplementsInterfaces", [](const TOPascal_Class& c) { return c.ImplementsInterfaces(); });
    flag("HasSubclasses", [](const TOPascal_Class& c) { return c.HasIncludedSubclasses(); });
    RegisterBooleanQuery("HasImage", [this] { return HasImage(); });
    RegisterTextQuery("ImageStem", [this] {
        if (HasImage()) Output(ExtractFileNameOnly(HelpSourceEngine().GetImageHandler().GetOutputImageFileName(GetName())));
    });
    RegisterTextQuery("ImageFilename", [this] {
        if (HasImage()) Output(HelpSourceEngine().GetImageHandler().GetOutputImageFileName(GetName()));
    });
    RegisterEnumerator("EnumImplementedInterfaces_NameOnly_CommaSeparated", [this](TqsCompiledTemplate& itemTemplate) {
        const std::string section = "EnumImplementedInterfaces_NameOnly_CommaSeparated";
        TracepaneClient().EnterSection(section);
        const auto& type = static_cast<const TOPascal_Class&>(Required());
        TqsTemplatoLanguage_NameOnlyObject& receiver = HelpSourceEngine().Members().InterfaceNameOnly();
        // No interface is filtered out here, so the index alone decides parity and separator: with
        // three interfaces a comma follows items 0 and 1, but not 2.
        for (int i = 0; i < type.ImplementedInterfaceCount(); ++i) {
            receiver.SetName(type.GetImplementedInterfaceName(i));
            receiver.SetIsEven(i % 2 == 0);
            itemTemplate.Execute();
            if (i + 1 < type.ImplementedInterfaceCount()) Output(", ");
        }
        TracepaneClient().LeaveSection(section);
    });
    RegisterEnumerator("EnumDirectSubclasses_NameOnly", [this](TqsCompiledTemplate& itemTemplate) {
        const auto& type = static_cast<const TOPascal_Class&>(Required());
        TqsTemplatoLanguage_NameOnlyObject& receiver = HelpSourceEngine().Members().ClassNameOnly();
        int delivered = 0;
        for (int i = 0; i < type.SubclassCount(); ++i) {
            const TOPascal_Class* subclass = type.GetSubclass(i);
            // Skipped entries do not advance the count, so parity alternates over what is
            // delivered: if subclasses 0 and 2 are included and 1 is not, they come out as even
            // and odd.
            if (!subclass || !subclass->IsIncluded()) continue;
            receiver.SetName(subclass->Name);
            receiver.SetIsEven(delivered++ % 2 == 0);
            itemTemplate.Execute();
        }
    });
    SortMembers();
}

void TQ4R_TemplatoObject_Class::SetClass(TOPascal_Class* classItem) { SetClassOrInterface(classItem); }

TOPascal_Class* TQ4R_TemplatoObject_Class::GetClass() const {
    // The cast keeps null as null, so this gives null after Clear.
    return static_cast<TOPascal_Class*>(GetClassOrInterface());
}

bool TQ4R_TemplatoObject_Class::HasImage() const {
    // Although const, this has an effect outside the object: even a plain "HasImage" test in a
    // template marks the image.
    return HelpSourceEngine().GetImageHandler().MarkComponentImageUsed(Required().Name);
}

void TQ4R_TemplatoObject_Class::EnumAncestors(TqsCompiledTemplate& itemTemplate) {
    // Replaces the base version, which just logs a bug; the walk itself is in EnumAncestorNames.
    EnumAncestorNames(HelpSourceEngine().Members().ClassNameOnly(), itemTemplate);
}

std::string TQ4R_TemplatoObject_Class::GetTopicID() {
    // GetUnitName asserts both the class and its unit, so a class without a unit has no topic id.
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsClass(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_Class::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsClass(GetUnitName(), GetName()); });
}

}  // namespace vessaro
