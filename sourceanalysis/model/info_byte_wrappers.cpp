/*
 * Packs a visibility into the two low bits of the information byte.
 */
#include "sourceanalysis/model/info_byte_wrappers.h"

namespace vessaro {

void TQ4R_InfoByteWrapper::SetVisibility(TOPascal_Visibility visibility) {
    const auto code = static_cast<unsigned>(visibility);
    // Code 3 sets both bits; code 4 sets only bit 1 and so reads back as 2.
    SetBit(0, code == 1 || code == 3);
    SetBit(1, code == 2 || code == 3 || code == 4);
}

}  // namespace vessaro
