#pragma once
// A unit cache table in a scratch directory and a way to post a unit to it,
// shared by the tests of batches and of tables shared between builds.

#include <memory>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_table.h"

namespace vessaro::testing_support {

inline std::unique_ptr<CacheTable> OpenUnitTable(const ScratchDirectory& dir) {
    auto table = std::make_unique<CacheTable>();
    table->SetDirectory(dir.Path());
    table->SetTableName("DelphiUnit.dat");
    table->Open();
    return table;
}

inline void PostUnit(CacheTable& table, const std::string& name) {
    table.Append();
    table.SetValue("Unitname", TqsSqliteValue::Text(name));
    table.SetValue("Filename", TqsSqliteValue::Text("/lib/" + name + ".pas"));
    table.SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
    table.Post();
}

}  // namespace vessaro::testing_support
