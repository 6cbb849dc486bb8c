#pragma once
// The member information byte of the library symbol table: bits 0 and 1 the
// visibility, bits 2 to 6 flags whose meaning depends on the member kind,
// bit 7 always 0. Automated is stored as public.

#include <cstdint>

#include "foundation/base/object.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

class TQ4R_InfoByteWrapper : public TObject {
public:
    std::uint8_t Byte = 0;

    void SetVisibility(TOPascal_Visibility visibility);
    void SetFlag2(bool on) { SetBit(2, on); }
    // 0 private, 1 protected, 2 public, 3 published.
    int GetVisibility() const { return Byte & 3; }
    bool GetFlag2() const { return GetBit(2); }
    bool GetFlag3() const { return GetBit(3); }
    bool GetFlag4() const { return GetBit(4); }
    bool GetFlag5() const { return GetBit(5); }
    bool GetFlag6() const { return GetBit(6); }

protected:
    void SetBit(int bit, bool on) {
        const auto mask = static_cast<std::uint8_t>(1u << bit);
        Byte = static_cast<std::uint8_t>(on ? Byte | mask : Byte & ~mask);
    }
    bool GetBit(int bit) const { return ((Byte >> bit) & 1) != 0; }
};

// Bit 2 redeclaration, 3 read specifier, 4 write specifier, 5 default array
// property, 6 read-only.
class TQ4R_PropertyInfoByteWrapper : public TQ4R_InfoByteWrapper {
public:
    void SetIsRedeclaration(bool on) { SetFlag2(on); }
    void SetHasReadSpecifier(bool on) { SetBit(3, on); }
    void SetHasWriteSpecifier(bool on) { SetBit(4, on); }
    void SetIsDefaultArrayProperty(bool on) { SetBit(5, on); }
    void SetIsReadOnly(bool on) { SetBit(6, on); }
};

class TQ4R_EventInfoByteWrapper : public TQ4R_PropertyInfoByteWrapper {};

// Bit 2 override, 3 virtual, 4 dynamic, 5 abstract, 6 message.
class TQ4R_MethodInfoByteWrapper : public TQ4R_InfoByteWrapper {
public:
    void SetIsOverride(bool on) { SetFlag2(on); }
    void SetIsVirtual(bool on) { SetBit(3, on); }
    void SetIsDynamic(bool on) { SetBit(4, on); }
    void SetIsAbstract(bool on) { SetBit(5, on); }
    void SetIsMessage(bool on) { SetBit(6, on); }
};

}  // namespace vessaro
