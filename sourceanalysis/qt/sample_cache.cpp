/*
 * Sets up cache tables in the caller's directory and adds three made-up records of parsed units
 * through the dataset provider, all within the constructor.
 */
#include "sourceanalysis/qt/sample_cache.h"

#include <cstdint>
#include <string>

namespace vessaro {

const char* const TSampleCacheTables::kUnits[3] = {"SampleUnit", "Shapes", "Utils"};

TSampleCacheTables::TSampleCacheTables(const std::string& directory) {
    // The directory is set before the provider list is made over these tables and the first record
    // is added.
    tables_.dbGlobalCache.Directory = directory;
    providers_ = CreateDatasetProviderList(tables_);
    const ProvidedDataset units = providers_->GetDataset("DelphiUnit", "");
    std::int64_t parsed = 1765800000;  // a December morning of 2025
    std::size_t size = 1200;
    for (const char* name : kUnits) {
        units->Append();
        units->SetValue("Unitname", TqsSqliteValue::Text(name));
        units->SetValue("Filename", TqsSqliteValue::Text("samples/SampleLib/" + std::string(name) + ".pas"));
        units->SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
        units->SetValue("SourceDateAtParse", TqsSqliteValue::Integer(parsed - 3600));
        units->SetValue("ParseDate", TqsSqliteValue::Integer(parsed));
        units->SetValue("Interface", TqsSqliteValue::Blob(std::string(size, 'i')));
        units->SetValue("Implementation", TqsSqliteValue::Blob(std::string(800, 'm')));
        units->Post();
        // The steps make the rows differ: parse times end in 000, 061 and 122, and interface sizes
        // are 1200, 1550 and 1900 bytes.
        parsed += 61;
        size += 350;
    }
}

}  // namespace vessaro
