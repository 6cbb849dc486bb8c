#pragma once
// The cache of parsed Delphi units: one record per source file and Delphi
// version in the table "DelphiUnit", holding the unit's model and its
// implementation bodies in their stored forms. A record stands for its file
// only while the file exists and is not newer than the record.

#include <memory>
#include <string>

#include "foundation/file_dates.h"
#include "foundation/guid.h"
#include "foundation/object.h"
#include "sourceanalysis/dataset_providers.h"

namespace vessaro {

class TOPascal_Unit;
class TOPascal_UnitImplementation;

class IQ4RDelphiUnitsDatabase : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{36356772-6B30-11D2-94E1-0080ADC83DCD}");
    // The cached unit, with its implementation when asked; null when the
    // cache holds none for the file as it is now.
    virtual std::unique_ptr<TOPascal_Unit> LoadUnit(const std::string& fileName, int delphiVersion,
                                                    bool withImplementation) = 0;
    // Adds or replaces the file's record for the version; the file must
    // exist. A failure drops the record's changes and passes on.
    virtual void StoreUnit(const std::string& fileName, int delphiVersion, TOPascal_Unit* unit) = 0;
    virtual std::unique_ptr<TOPascal_UnitImplementation> LoadImplementation(const std::string& fileName,
                                                                            int delphiVersion) = 0;
    // When the record was written; 0 and found false when there is none.
    virtual TDateTime GetParseDate(const std::string& fileName, int delphiVersion, bool& found) = 0;
};

class TQ4RDelphiUnitsDatabase : public TInterfacedObject, public IQ4RDelphiUnitsDatabase {
public:
    // Takes the table "DelphiUnit" of the list; without one it raises
    // "Unable to get dataset: DelphiUnit".
    explicit TQ4RDelphiUnitsDatabase(IqsDatasetProviderList& providers);

    std::unique_ptr<TOPascal_Unit> LoadUnit(const std::string& fileName, int delphiVersion,
                                            bool withImplementation) override;
    void StoreUnit(const std::string& fileName, int delphiVersion, TOPascal_Unit* unit) override;
    std::unique_ptr<TOPascal_UnitImplementation> LoadImplementation(const std::string& fileName,
                                                                    int delphiVersion) override;
    TDateTime GetParseDate(const std::string& fileName, int delphiVersion, bool& found) override;

private:
    // Locates the record of the file and version, and keeps it only while
    // the file is not newer.
    bool LocateCurrent(const std::string& fileName, int delphiVersion);

    TqsProvidedDataset dataset_;
};

// The program's units cache over the program's provider list, made on first
// use.
IQ4RDelphiUnitsDatabase& GetDelphiUnitsDatabase();

}  // namespace vessaro
