#include <ostream>

#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

void AddSettingsCommands(CommandTable& table) {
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
