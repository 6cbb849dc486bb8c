#pragma once
// The object layer over compound files: storages, sub-storages and streams
// with the system's error texts, the filers over a stream, and the routines
// that keep one persistent object in a stream of its own.
//
// A sub-storage or stream object belongs to the caller, who frees it; its
// parent storage must outlive it. Changes reach the file when the root is
// committed (the storage database commits on Detach).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/persistence/filer.h"
#include "foundation/persistence/persistent_object.h"
#include "platform/compound_file.h"

namespace vessaro {

class TStringList;
class TqsRootStorage;
class TqsStream;

// The operation named in the error texts.
enum class TStructuredStorageErrorCode : std::uint8_t {
    ssOpenDocFileError = 0,
    ssCreateStreamError = 1,
    ssOpenStreamError = 2,
    ssCreateSubStorageError = 3,
    ssOpenSubStorageError = 4,
    ssCreateDocFileError = 5,
    ssFailedToCommit = 6,
    ssHasStorageCheckError = 7,
    ssHasStreamCheckError = 8,
};

std::string_view StructuredStorageErrorCodeName(TStructuredStorageErrorCode code);

class TqsStorage : public TObject {
public:
    TqsStorage(IntfPtr<CompoundStorage> storage, std::string name, TqsStorage* parent, StorageAccessMode mode);

    CompoundStorage* Storage() const { return storage_.get(); }
    // The file name of a root, the element name otherwise.
    const std::string& Name() const { return name_; }
    TqsStorage* Parent() const { return parent_; }
    StorageAccessMode AccessMode() const { return accessMode_; }

    void Commit();
    // Replaces an element of the same name.
    std::unique_ptr<TqsStream> CreateStream(const std::string& name, StorageAccessMode mode);
    std::unique_ptr<TqsStream> OpenStream(const std::string& name, StorageAccessMode mode);
    // Replaces an element of the same name.
    std::unique_ptr<TqsStorage> CreateSubStorage(const std::string& name, StorageAccessMode mode);
    std::unique_ptr<TqsStorage> OpenSubStorage(const std::string& name, StorageAccessMode mode);
    std::unique_ptr<TqsStorage> OpenOrCreateSubStorage(const std::string& name, StorageAccessMode mode);
    // An element that exists but cannot be opened now (already open) counts
    // as present.
    bool HasSubStorage(const std::string& name);
    bool HasStream(const std::string& name);

    // The top of the parent chain when it is a root, else nullptr.
    TqsRootStorage* GetRoot();
    // The root's file name, or empty.
    std::string GetFileName();

    // Raises the storage error text for any code but S_OK. The subject is
    // the element the code is about (the storage itself when empty).
    void CheckResult(HRESULT code, TStructuredStorageErrorCode operation, const std::string& subject = {});

protected:
    // For a root that opens itself.
    TqsStorage(std::string name, StorageAccessMode mode);
    void SetStorage(IntfPtr<CompoundStorage> storage) { storage_ = std::move(storage); }

private:
    bool HasElement(const std::string& name, bool storage);

    IntfPtr<CompoundStorage> storage_;
    std::string name_;
    TqsStorage* parent_ = nullptr;
    StorageAccessMode accessMode_;
};

// A storage that is a compound file.
class TqsRootStorage : public TqsStorage {
public:
    // Failure: the storage error with ssOpenDocFileError.
    static std::unique_ptr<TqsRootStorage> Open(const std::string& fileName, StorageAccessMode mode);
    // Creates the file's directory, then the file, replacing an existing one.
    // Failure: the storage error with ssCreateDocFileError.
    static std::unique_ptr<TqsRootStorage> Create(const std::string& fileName, StorageAccessMode mode);

private:
    TqsRootStorage(const std::string& fileName, StorageAccessMode mode) : TqsStorage(fileName, mode) {}
};

class TqsStream : public TObject {
public:
    TqsStream(TqsStorage* storage, std::string name, IntfPtr<CompoundStream> stream);

    TqsStorage* Storage() const { return storage_; }
    const std::string& Name() const { return name_; }
    CompoundStream* Stream() const { return stream_.get(); }
    TqsRootStorage* GetRootStorage() const;

    // Raises the stream error text for any code but S_OK.
    void CheckResult(HRESULT code, TStructuredStorageErrorCode operation);

private:
    TqsStorage* storage_;
    std::string name_;
    IntfPtr<CompoundStream> stream_;
};

// The storage error text. With a non-empty file name, " inside the file: "
// and the file name follow the storage's name. The code's text names the
// subject (the storage or stream itself when empty) where it names one.
std::string StorageErrorText(TStructuredStorageErrorCode operation, const std::string& storageName,
                             const std::string& fileName, HRESULT code, const std::string& subject = {});
std::string StreamErrorText(TStructuredStorageErrorCode operation, const std::string& streamName,
                            const std::string& fileName, HRESULT code);

// False for a missing file; otherwise whether the file is a compound file.
bool L1IsStorageFile(const std::string& fileName);

// Filers over a stream, from its position. Fewer bytes than asked raise.
class TqsSSStreamReader final : public TqsBaseReader {
public:
    explicit TqsSSStreamReader(IntfPtr<CompoundStream> stream) : stream_(std::move(stream)) {}

protected:
    void Read(void* buffer, std::int32_t count) override;
    std::int64_t BytesLeft() const override { return stream_->BytesLeft(); }

private:
    IntfPtr<CompoundStream> stream_;
};

class TqsSSStreamWriter final : public TqsBaseWriter {
public:
    explicit TqsSSStreamWriter(IntfPtr<CompoundStream> stream) : stream_(std::move(stream)) {}

protected:
    void Write(const void* buffer, std::int32_t count) override;

private:
    IntfPtr<CompoundStream> stream_;
};

// Creates (replaces) the stream read-write and writes the object into it.
void L1SaveObjectToItsOwnStream(TqsPersistentObject* object, TqsStorage* storage, const std::string& streamName);
// A new object of the class read from the stream; the caller owns it. Any
// failure is logged as a user warning and raised as a plain exception naming
// the stream and the file, with the reason after a blank line.
std::unique_ptr<TqsPersistentObject> L1LoadObjectFromItsOwnStream(const PersistentClass& objectClass,
                                                                  TqsStorage* storage, const std::string& streamName);

template <class T>
std::unique_ptr<T> L1LoadObjectFromItsOwnStream(TqsStorage* storage, const std::string& streamName) {
    return std::unique_ptr<T>(
        static_cast<T*>(L1LoadObjectFromItsOwnStream(PersistentClassOf<T>, storage, streamName).release()));
}

// Reads a keyed object list (IqsFiler::HandleKeyedObjectList) from the stream
// into the list, which then holds the objects.
void L1LoadObjectListFromItsOwnStream(TqsStorage* storage, const std::string& streamName, TStringList* list,
                                      const PersistentClass& itemClass);

}  // namespace vessaro
