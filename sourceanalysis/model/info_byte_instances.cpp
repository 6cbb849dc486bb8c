/*
 * Hands out one static wrapper per member kind, so a byte set by one caller stays until another
 * overwrites it.
 */
#include "sourceanalysis/model/info_byte_instances.h"

namespace vessaro {

TQ4R_PropertyInfoByteWrapper& PropertyInfoByte() {
    static TQ4R_PropertyInfoByteWrapper wrapper;
    return wrapper;
}

TQ4R_EventInfoByteWrapper& EventInfoByte() {
    static TQ4R_EventInfoByteWrapper wrapper;
    return wrapper;
}

TQ4R_MethodInfoByteWrapper& MethodInfoByte() {
    static TQ4R_MethodInfoByteWrapper wrapper;
    return wrapper;
}

}  // namespace vessaro
