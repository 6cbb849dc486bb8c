#pragma once
// Stored forms for the fuzz targets: an object stored through the filer as
// the cache and the run-time database store it, read back, and the check
// that a stored form reads again and stores the same bytes.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "foundation/persistence/persistent_object.h"
#include "fuzz/fuzz_support.h"

namespace vessaro::fuzz {

inline std::string Stored(TqsPersistentObject& object) {
    MemoryStream stream;
    L1SaveObjectToDelphiStream(&object, &stream);
    return stream.Bytes();
}

// Raises E_QSPersistentObjects for bytes that do not hold an object of T.
template <class T>
std::unique_ptr<T> Loaded(std::string_view bytes) {
    MemoryStream stream(bytes);
    return L1LoadObjectFromDelphiStream<T>(&stream);
}

// What the object stores reads back and stores the same bytes.
template <class T>
void CheckStoredRoundTrip(T& object, const std::string& what) {
    const std::string first = Stored(object);
    std::unique_ptr<T> again;
    try {
        again = Loaded<T>(first);
    } catch (const Exception& e) {
        Finding(what + " stored does not read back: " + e.Message());
    }
    if (Stored(*again) != first) Finding(what + " stored, read back and stored again gives other bytes");
}

}  // namespace vessaro::fuzz
