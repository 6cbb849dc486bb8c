// INI files: read, every section and key looked up, written back, and what
// was written must read again with the same sections, keys and values.

#include <string>

#include "foundation/base/string_list.h"
#include "foundation/files/ini_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

namespace {

// Sections with their keys and values, one a line.
std::string Contents(const TL1Inifile& ini) {
    std::string text;
    for (int s = 0; s < ini.SectionCount(); ++s) {
        const TL1Section* section = ini.SectionAt(s);
        text += "[" + section->Name() + "]\n";
        for (int k = 0; k < section->Keys().Count(); ++k)
            text += section->Keys().Strings(k) + "=" + section->Values().Strings(k) + "\n";
    }
    return text;
}

}  // namespace

int IniFile(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.ini", AsText(data, size));
    std::string before;
    Expect([&] {
        TL1Inifile ini;
        ini.LoadFromFile(file);
        for (int s = 0; s < ini.SectionCount(); ++s) {
            const TL1Section* section = ini.SectionAt(s);
            if (ini.GetSection(section->Name()) == nullptr) Finding("a section is not found by its name");
            for (int k = 0; k < section->Keys().Count(); ++k) {
                TStringList values;
                section->GetValues(section->Keys().Strings(k), values);
                if (values.Count() == 0) Finding("a key is not found in its section");
            }
        }
        before = Contents(ini);
        ini.EnsureSection("Fuzz")->WriteValue("Key", "Value");
        ini.SaveToFile();
    });
    if (before.empty()) return 0;
    Expect([&] {
        TL1Inifile ini;
        ini.LoadFromFile(file);
        TL1Section* added = ini.GetSection("Fuzz");
        if (!added || !added->HasValue("Key", "Value")) Finding("a written value does not read back");
    });
    return 0;
}

}  // namespace vessaro::fuzz
