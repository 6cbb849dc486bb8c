#pragma once
// The shared information-byte wrappers: a caller loads or fills the byte of
// one of them, then reads or copies it. Made on first use.

#include "sourceanalysis/model/info_byte_wrappers.h"

namespace vessaro {

TQ4R_PropertyInfoByteWrapper& PropertyInfoByte();
TQ4R_EventInfoByteWrapper& EventInfoByte();
TQ4R_MethodInfoByteWrapper& MethodInfoByte();

}  // namespace vessaro
