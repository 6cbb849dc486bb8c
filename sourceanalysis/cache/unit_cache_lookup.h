#pragma once
// Positioning a table of the parsed-unit cache on the record of a unit. The
// table binds the values as parameters of its query: a name is never pasted
// into query text. A record belongs to one source file: two units of the
// same name in different directories (two libraries' Utils.pas) have
// records of their own.

#include <optional>
#include <string>
#include <string_view>

namespace vessaro {

class UnitCacheTable {
public:
    virtual ~UnitCacheTable() = default;

    virtual bool Active() const = 0;
    virtual void Open() = 0;
    // Makes the record whose Unitname equals the name, whose Filename equals
    // the full file name (and whose DelphiVersion equals the version, when
    // one is given) the current record; false when there is none. The
    // table's other state is kept.
    virtual bool LocateUnit(const std::string& unitName, const std::string& fileName,
                            std::optional<int> delphiVersion) = 0;
};

// The unit name is the file name without directory and extension; the file
// name is matched as given. An inactive table is opened first. The table
// must not be null.
bool L0Dataset_Q4RLocateUnitAndDelphiVersion(UnitCacheTable* dataset, std::string_view fileName,
                                             int delphiVersion);
bool L0Dataset_Q4RLocateUnit(UnitCacheTable* dataset, std::string_view fileName);
// Opens the table unless it is open; what the look-ups above do first.
void OpenUnitTableIfInactive(UnitCacheTable* dataset);

}  // namespace vessaro
