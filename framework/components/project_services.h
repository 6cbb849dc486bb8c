#pragma once
// The help project as the lower subsystems see it: the operations that source
// analysis and the framework call on the project. The project subsystem
// implements these interfaces and adds the rest of their operations.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/list_base.h"
#include "framework/components/q4x_strings.h"

namespace vessaro {

class TStringList;

class IQ4RSourceDirectory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{90C7F235-B31D-11D4-98ED-0080ADC83DCD}");
    // Where the unit source files live; its GetPath is the directory.
    virtual IntfPtr<IQ4XDirectoryName> GetSourceDir() = 0;
};

class IQ4RSourceDirectories : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{90C7F236-B31D-11D4-98ED-0080ADC83DCD}");
    virtual IntfPtr<IQ4RSourceDirectory> GetItem(int index) = 0;
};

class IVessaroProject_Delphi : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{90C7F233-B31D-11D4-98ED-0080ADC83DCD}");
    virtual IntfPtr<IQ4RSourceDirectories> GetSourceDirectories() = 0;
    // A new list: the project's conditional defines, then the symbols of the
    // project's Delphi version.
    virtual IntfPtr<IQ4XStrings> GetAllDefines() = 0;
};

// Kinds of CollectFiles.
inline constexpr int kCollectDelphiUnits = 0;
inline constexpr int kCollectUnitDocs = 1;

class IVessaroProject : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D31-B275-11D4-98EC-0080ADC83DCD}");
    // Never empty for a loaded project.
    virtual IntfPtr<IVessaroProject_Delphi> GetDelphi() = 0;
    // Appends the full names of the project's files of that kind; returns how
    // many were added.
    virtual int CollectFiles(int kind, TStringList* strings) = 0;
    // 1 to 10; the global default when the project names none.
    virtual int GetDelphiVersion() = 0;
};

}  // namespace vessaro
