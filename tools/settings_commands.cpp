// The global settings: listed, and one set.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

// Both commands run DefineGlobalSettings before they touch the settings, so that the lookups by
// name find them defined. They share no other state than the global property system and settings
// object. The counts 2 and 0 in the table are exact, so the lambda of "settings set" can use
// args[0] and args[1] without a check of its own.
void AddSettingsCommands(CommandTable& table) {
    // Before "settings", which would take these words for its own.
    table.push_back({"settings set", "NAME VALUE",
                     "stores the global setting (its name in any letter case; the value trimmed) in the user's "
                     "settings; exit code 1 for a name that is no setting",
                     2, [](const std::vector<std::string>& args, std::ostream& out) {
                         DefineGlobalSettings(*ThePropertySystem());
                         TqsVessaroSettings& settings = VessaroSettings();
                         // The result is null for a name that is no setting; the command then
                         // stops with 1 before anything is stored.
                         const IntfPtr<IQ4XTypedProperty> property = settings.FindGlobalProperty(args[0]);
                         if (!property) {
                             std::cerr << "vessaro-tool: no such setting: " << args[0]
                                       << " (vessaro-tool settings lists them)\n";
                             return 1;
                         }
                         // From here on the property's own name is used, not the typed one, so the
                         // stored and the printed name have one spelling whatever letter case was
                         // typed.
                         settings.SetGlobalProperty(property->GetName(), args[1]);
                         // The value is read back instead of echoing args[1], so the line shows
                         // what the settings now hold, for instance without the blanks trimmed
                         // from it.
                         out << property->GetName() << '\t' << settings.GetGlobalProperty(property->GetName()) << '\n';
                         return 0;
                     }});
    table.push_back({"settings", "",
                     "the global settings, one a line: name, stored value (empty when unset) and the value used "
                     "while it is empty, separated by tabs",
                     0, [](const auto&, std::ostream& out) {
                         DefineGlobalSettings(*ThePropertySystem());
                         TqsVessaroSettings& settings = VessaroSettings();
                         out << "name\tvalue\tdefault\n";
                         for (const GlobalSettingInfo& info : GlobalSettingInfos())
                             out << info.name << '\t' << settings.GetGlobalProperty(info.name) << '\t'
                                 << info.defaultValue(settings) << '\n';
                         return 0;
                     }});
}

}  // namespace vessaro::tool
