#pragma once
// The declaration of a build variable, attached to its registry component in
// "BuildProcess/Variables" as the component's information, and the value
// factories a variable's component instance may offer.

#include <cstdint>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// Value types.
inline constexpr std::uint8_t kBuildVariableObject = 0;
inline constexpr std::uint8_t kBuildVariableInterface = 1;
inline constexpr std::uint8_t kBuildVariableInteger = 2;
inline constexpr std::uint8_t kBuildVariableBoolean = 3;
inline constexpr std::uint8_t kBuildVariableString = 4;

// Scopes.
inline constexpr std::uint8_t kBuildVariableGlobal = 0;     // one value per build
inline constexpr std::uint8_t kBuildVariablePerOutput = 1;  // one value per output of the build

class IQ4RBuildVariableInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{A0376A0B-37C1-4547-BE6B-6C1F2B93ED2E}");
    // The component's instance is a value factory.
    virtual bool GetHasFactory() = 0;
    // The declared name of the object or interface type, kept as written.
    virtual std::string GetComplexTypeName() = 0;
    virtual std::uint8_t GetScope() = 0;
    virtual std::uint8_t GetValueType() = 0;
    // An object value is freed when the values are released.
    virtual bool GetRelease() = 0;
};

// Makes the object of an OBJECT variable; the value does not own it.
class IQ4RBuildVariableObjectFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{BD0F5F1D-61B4-4DF9-B26F-67B7B3E641F7}");
    virtual TObject* CreateObject() = 0;
};

// Makes the interface of an INTERFACE variable.
class IQ4RBuildVariableInterfaceFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F6A59716-0AD3-4911-8921-09C2CBE1C672}");
    virtual void CreateValue(IntfPtr<IInterface>& value) = 0;
};

// A variable declared with a factory whose component instance has none.
class EMissingValueFactory : public Exception {
    using Exception::Exception;
};

class TQ4RBuildVariableInfo final : public TInterfacedObject, public virtual IQ4RBuildVariableInfo {
public:
    TQ4RBuildVariableInfo(bool hasFactory, std::uint8_t valueType, std::string complexTypeName, std::uint8_t scope,
                          bool release)
        : hasFactory_(hasFactory),
          valueType_(valueType),
          complexTypeName_(std::move(complexTypeName)),
          scope_(scope),
          release_(release) {}

    bool GetHasFactory() override { return hasFactory_; }
    std::string GetComplexTypeName() override { return complexTypeName_; }
    std::uint8_t GetScope() override { return scope_; }
    std::uint8_t GetValueType() override { return valueType_; }
    bool GetRelease() override { return release_; }

private:
    bool hasFactory_;
    std::uint8_t valueType_;
    std::string complexTypeName_;
    std::uint8_t scope_;
    bool release_;
};

}  // namespace vessaro
