#pragma once
// Compound files (OLE structured storage) in the shape of the operations the
// system uses: storages holding storages and streams, every call answering a
// result code. Opening a file reads its whole tree into memory; changes stay
// there until a commit writes a new file beside the target and renames it
// over. A file is open exclusively from open to the release of its root: a
// second open, in this or another process, fails with STG_E_SHAREVIOLATION.
//
// A compound file is outside input: its header, sector chains, directory and
// stream sizes are checked before anything is read, so that a damaged file
// fails with STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/object.h"
#include "foundation/persistence/byte_stream.h"

namespace vessaro {

class KeptThreadJobs;

inline constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
inline constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
inline constexpr HRESULT STG_E_TOOMANYOPENFILES = static_cast<HRESULT>(0x80030004u);
inline constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
inline constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
inline constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
inline constexpr HRESULT STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020u);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050u);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
inline constexpr HRESULT STG_E_INVALIDHEADER = static_cast<HRESULT>(0x800300FBu);
inline constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
inline constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

// Access modes (one byte in the system's stored settings).
enum class StorageAccessMode : std::uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

inline bool CanRead(StorageAccessMode mode) { return mode != StorageAccessMode::Write; }
inline bool CanWrite(StorageAccessMode mode) { return mode != StorageAccessMode::Read; }

// Element names hold at most this many UTF-16 units.
inline constexpr int kMaxCompoundElementName = 31;

struct CompoundElementInfo {
    std::string name;
    bool isStorage = false;
    std::int64_t size = 0;  // bytes of a stream
};

// An open stream. As a byte stream, a failure raises E_OrvikdataOleError.
class CompoundStream : public virtual IInterface, public ByteStream {
public:
    // From the position; done tells how many bytes moved (fewer at the end).
    virtual HRESULT ReadBytes(void* buffer, std::int64_t count, std::int64_t& done) = 0;
    virtual HRESULT WriteBytes(const void* buffer, std::int64_t count, std::int64_t& done) = 0;
};

// An open storage. Element names are compared ignoring ASCII case; an element
// that is open cannot be opened again or replaced (STG_E_ACCESSDENIED), and an
// element cannot be opened with more access than its storage has.
class CompoundStorage : public virtual IInterface {
public:
    // Replaces an element of the same name.
    virtual HRESULT CreateStream(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStream>& stream) = 0;
    virtual HRESULT OpenStream(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStream>& stream) = 0;
    virtual HRESULT CreateStorage(const std::string& name, StorageAccessMode mode,
                                  IntfPtr<CompoundStorage>& storage) = 0;
    virtual HRESULT OpenStorage(const std::string& name, StorageAccessMode mode,
                                IntfPtr<CompoundStorage>& storage) = 0;
    // Writes the whole file when anything changed since it was read.
    virtual HRESULT Commit() = 0;
    // The elements in the compound file's directory order.
    virtual HRESULT Enumerate(std::vector<CompoundElementInfo>& elements) = 0;
};

// Opens the root of an existing file. A file that is not a compound file
// (an empty file, a directory) gives STG_E_FILEALREADYEXISTS; when problem is given, it receives what is
// wrong with a damaged file.
HRESULT OpenCompoundFile(const std::string& fileName, StorageAccessMode mode, IntfPtr<CompoundStorage>& root,
                         std::string* problem = nullptr);
// Writes an empty compound file, replacing an existing one, and opens it.
HRESULT CreateCompoundFile(const std::string& fileName, StorageAccessMode mode, IntfPtr<CompoundStorage>& root);
// S_OK when the file starts with the compound-file signature, S_FALSE when
// not, STG_E_FILENOTFOUND when it is missing.
HRESULT IsCompoundFile(const std::string& fileName);

// Loads the library compound files are read and written with on a thread of
// jobs, so that the first file opened need not wait for it (a build writes
// its run-time database well after it starts). Nothing when no thread can
// be had: the first file opened loads it.
void LoadCompoundFileSupportAhead(KeptThreadJobs& jobs);

}  // namespace vessaro
