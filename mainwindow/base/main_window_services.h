#pragma once
// What node editors ask of the main window without reaching it: opening a
// unit's documentation file and a database schema's documentation file.
// The main window's controller installs itself while it lives.

#include <string>

namespace vessaro {

class IQ4RSourceFile;
class TQ4RSourceDirectory;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // Opens the unit-doc file of the source file of that file group in its
    // editor, refreshing it from the source first when syncFirst; offers to
    // create a missing one.
    virtual void OpenUnitDoc(TQ4RSourceDirectory& fileGroup, IQ4RSourceFile& sourceFile, bool syncFirst) = 0;
    // Opens the schema documentation file, offering to create an empty one
    // when it is missing; false when nothing was opened.
    virtual bool OpenDBSchemaDoc(const std::string& fileName) = 0;
};

// The installed services; nullptr without a main window.
MainWindowServices* GetMainWindowServices();
// Installs services (not owned); nullptr removes them.
void SetMainWindowServices(MainWindowServices* services);

}  // namespace vessaro
