#pragma once
// The resolver of the library wizard: units a .dpr file lists without a
// location ('in' clause) are looked for on search paths, one row each in an
// in-memory table (unit name, path found, whether to include it); the units
// ticked and found join the wizard's list of unit files. A runner shows it:
// the Qt dialog (InstallResolveUnitNamesDialog), or the headless one, which
// accepts the rows as the search left them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/dataset.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TResolveUnitNames {
public:
    // The captions of the Delphi versions offered, index 0 "None".
    static const std::vector<std::string>& DelphiVersions();
    // Units that start unticked, compared ignoring case.
    static bool IsStandardUnit(const std::string& unitName);

    // fileNames (not owned) receives the resolved files on Accept.
    TResolveUnitNames(std::string dprDirectory, const TStringList& unresolved, TStringList& fileNames);

    // The opening: the settings' Delphi version, the rows, the search paths
    // computed (CopySearchPaths) and searched (FindPaths).
    void Open();

    TqsDataSet& Rows() { return rows_; }
    // 0 "None" to 6; out of range is taken as 0.
    int DelphiVersion() const { return version_; }
    void SetDelphiVersion(int index);
    bool IncludeCommonSearchPaths = true;
    bool IncludeProjectDirectory = true;
    // The memo's text: directories separated by ";".
    std::string SearchPaths;

    // One row per unresolved name; Include unless it is a standard unit.
    void FillRows();
    // "Copy/Use": the version's search path, the common one after ";", the
    // .dpr directory in front, as ticked.
    void CopySearchPaths();
    // "Edit...": the directory-set editor over the search paths.
    void EditSearchPaths();
    // The file name a unit is looked for as: the name, with ".pas" when it
    // has no ".".
    static std::string UnitFileName(const std::string& unitName);
    // "Find Paths for Unit Names": each row's Path is the directory where
    // its unit file was found on the search paths (left as it was when not).
    void FindPaths();
    // "Reset/Clear Current Found Paths".
    void ClearPaths();
    // "Mark Found Files as 'Included'".
    void MarkFoundIncluded();
    // "Include 'Included' Units with non-empty Paths": each ticked row with a
    // path adds its file, once (ignoring case).
    void Accept();

private:
    std::string dprDirectory_;
    TStringList unresolved_;
    TStringList& fileNames_;
    TqsDataSet rows_;
    int version_ = 0;
};

class ResolveUnitNamesRunner {
public:
    virtual ~ResolveUnitNamesRunner() = default;
    // Shows the opened resolver modally; OK runs Accept.
    virtual void RunModal(TResolveUnitNames& resolver) = 0;
};

// nullptr puts the headless runner back.
void InstallResolveUnitNamesDialog(std::shared_ptr<ResolveUnitNamesRunner> runner);

// Shows the resolver when there are unresolved names; the files resolved
// are appended to fileNames.
void ResolveUnitNames(const std::string& dprDirectory, const TStringList& unresolved, TStringList& fileNames);

}  // namespace vessaro
