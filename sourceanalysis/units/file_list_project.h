#pragma once
// A help project that is no more than a list of unit files, a list of source
// directories, conditional defines and a Delphi version: what the diagnostics
// tool and the tests hand to the units-in-project parser.

#include <string>
#include <vector>

#include "framework/components/project_services.h"

namespace vessaro {

class TqsFileListProject : public TInterfacedObject,
                           public IVessaroProject,
                           public IVessaroProject_Delphi,
                           public IQ4RSourceDirectories {
public:
    TqsFileListProject(std::vector<std::string> unitFiles, std::vector<std::string> sourceDirectories,
                       std::vector<std::string> defines, int delphiVersion);

    IntfPtr<IVessaroProject_Delphi> GetDelphi() override { return IntfPtr<IVessaroProject_Delphi>(this); }
    // The unit files for kCollectDelphiUnits; nothing for other kinds.
    int CollectFiles(int kind, TStringList* strings) override;
    int GetDelphiVersion() override { return delphiVersion_; }

    IntfPtr<IQ4RSourceDirectories> GetSourceDirectories() override { return IntfPtr<IQ4RSourceDirectories>(this); }
    IntfPtr<IQ4XStrings> GetAllDefines() override;

    int GetCount() override { return static_cast<int>(sourceDirectories_.size()); }
    IntfPtr<IQ4RSourceDirectory> GetItem(int index) override;

private:
    std::vector<std::string> unitFiles_;
    std::vector<std::string> sourceDirectories_;
    std::vector<std::string> defines_;
    int delphiVersion_;
};

}  // namespace vessaro
