/*
 * Wraps the storages and streams of a compound file in objects that turn result codes into
 * exceptions naming the operation, the element and the file. A root comes from Open or Create, and
 * substorages and streams are then made from it downwards. Each of these keeps a plain pointer to
 * the storage that made it, so that storage must outlive it; error texts follow the pointers up to
 * the root for the file name. On top of the streams sit a reader and a writer, through which the
 * functions at the end load and save whole persistent objects, one object or list to a stream.
 */
#include "platform/structured_storage.h"

#include <cstdio>

#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kCrLf2 = "\r\n\r\n";

// Gives nothing for an empty name, so an error text without a known file still reads as a whole
// sentence.
std::string FileSuffix(const std::string& fileName) {
    return fileName.empty() ? std::string() : " inside the file: " + fileName;
}

}  // namespace

std::string_view StructuredStorageErrorCodeName(TStructuredStorageErrorCode code) {
    switch (code) {
        case TStructuredStorageErrorCode::ssOpenDocFileError: return "ssOpenDocFileError";
        case TStructuredStorageErrorCode::ssCreateStreamError: return "ssCreateStreamError";
        case TStructuredStorageErrorCode::ssOpenStreamError: return "ssOpenStreamError";
        case TStructuredStorageErrorCode::ssCreateSubStorageError: return "ssCreateSubStorageError";
        case TStructuredStorageErrorCode::ssOpenSubStorageError: return "ssOpenSubStorageError";
        case TStructuredStorageErrorCode::ssCreateDocFileError: return "ssCreateDocFileError";
        case TStructuredStorageErrorCode::ssFailedToCommit: return "ssFailedToCommit";
        case TStructuredStorageErrorCode::ssHasStorageCheckError: return "ssHasStorageCheckError";
        case TStructuredStorageErrorCode::ssHasStreamCheckError: return "ssHasStreamCheckError";
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // can warn when a new code is not given a name here.
    return "?";
}

std::string StorageErrorText(TStructuredStorageErrorCode operation, const std::string& storageName,
                             const std::string& fileName, HRESULT code, const std::string& subject) {
    // The subject matters when the failing element is not the storage itself: a check for "Item"
    // in storage "Docs" names "Docs" in the first sentence and passes "Item" to the system
    // message.
    return "Fatal error [" + std::string(StructuredStorageErrorCodeName(operation)) +
           "] occurred when doing operation on storage: " + storageName + FileSuffix(fileName) + "." + kCrLf2 +
           SystemMessageForCode(code, subject.empty() ? storageName : subject);
}

std::string StreamErrorText(TStructuredStorageErrorCode operation, const std::string& streamName,
                            const std::string& fileName, HRESULT code) {
    return "Fatal error [" + std::string(StructuredStorageErrorCodeName(operation)) +
           "]  occurred when doing operation on stream: " + streamName + FileSuffix(fileName) + "." + kCrLf2 +
           SystemMessageForCode(code, streamName);
}

// ------------------------------------------------------------ storages

TqsStorage::TqsStorage(IntfPtr<CompoundStorage> storage, std::string name, TqsStorage* parent,
                       StorageAccessMode mode)
    : storage_(std::move(storage)), name_(std::move(name)), parent_(parent), accessMode_(mode) {}

// Makes a storage with a name but no open compound storage yet, as Open and Create need.
// CheckResult already works in this state; operations such as Commit and OpenStream assert until
// SetStorage has been called.
TqsStorage::TqsStorage(std::string name, StorageAccessMode mode) : name_(std::move(name)), accessMode_(mode) {}

void TqsStorage::CheckResult(HRESULT code, TStructuredStorageErrorCode operation, const std::string& subject) {
    // Only S_OK passes. Other success codes, such as S_FALSE, raise as well.
    if (code == S_OK) return;
    // A root has the file name as its own name, so the file part is left out for it; otherwise the
    // text would give the same path twice.
    throw Exception(StorageErrorText(operation, name_, parent_ ? GetFileName() : std::string(), code, subject));
}

void TqsStorage::Commit() {
    QS_ASSERT(storage_, "L1StructuredStorage");
    CheckResult(storage_->Commit(), TStructuredStorageErrorCode::ssFailedToCommit);
}

std::unique_ptr<TqsStream> TqsStorage::CreateStream(const std::string& name, StorageAccessMode mode) {
    // The mode checked is the one this wrapper was made with, not the mode asked for the new
    // stream.
    QS_ASSERT(storage_ && CanWrite(accessMode_), "L1StructuredStorage");
    IntfPtr<CompoundStream> stream;
    const HRESULT code = storage_->CreateStream(name, mode, stream);
    // The text is built here and not by CheckResult, which would name this storage instead of the
    // stream that failed.
    if (code != S_OK)
        throw Exception(StreamErrorText(TStructuredStorageErrorCode::ssCreateStreamError, name, GetFileName(), code));
    return std::make_unique<TqsStream>(this, name, std::move(stream));
}

std::unique_ptr<TqsStream> TqsStorage::OpenStream(const std::string& name, StorageAccessMode mode) {
    QS_ASSERT(storage_, "L1StructuredStorage");
    IntfPtr<CompoundStream> stream;
    const HRESULT code = storage_->OpenStream(name, mode, stream);
    if (code != S_OK)
        throw Exception(StreamErrorText(TStructuredStorageErrorCode::ssOpenStreamError, name, GetFileName(), code));
    return std::make_unique<TqsStream>(this, name, std::move(stream));
}

std::unique_ptr<TqsStorage> TqsStorage::CreateSubStorage(const std::string& name, StorageAccessMode mode) {
    QS_ASSERT(storage_ && CanWrite(accessMode_), "L1StructuredStorage");
    IntfPtr<CompoundStorage> storage;
    const HRESULT code = storage_->CreateStorage(name, mode, storage);
    if (code != S_OK)
        throw Exception(
            StorageErrorText(TStructuredStorageErrorCode::ssCreateSubStorageError, name, GetFileName(), code));
    // The new storage gets its own mode and this one as parent. One opened for reading refuses to
    // create elements even when its parent is writable.
    return std::make_unique<TqsStorage>(std::move(storage), name, this, mode);
}

std::unique_ptr<TqsStorage> TqsStorage::OpenSubStorage(const std::string& name, StorageAccessMode mode) {
    QS_ASSERT(storage_, "L1StructuredStorage");
    IntfPtr<CompoundStorage> storage;
    const HRESULT code = storage_->OpenStorage(name, mode, storage);
    if (code != S_OK)
        throw Exception(
            StorageErrorText(TStructuredStorageErrorCode::ssOpenSubStorageError, name, GetFileName(), code));
    return std::make_unique<TqsStorage>(std::move(storage), name, this, mode);
}

std::unique_ptr<TqsStorage> TqsStorage::OpenOrCreateSubStorage(const std::string& name, StorageAccessMode mode) {
    // HasSubStorage also answers true when access is denied, so a substorage that exists but
    // cannot be opened raises the open error and is not created again.
    return HasSubStorage(name) ? OpenSubStorage(name, mode) : CreateSubStorage(name, mode);
}

// Finds out whether an element exists by trying to open it for reading. The opened element is held
// only within its branch, so the check does not keep it open.
bool TqsStorage::HasElement(const std::string& name, bool storage) {
    QS_ASSERT(storage_, "L1StructuredStorage");
    HRESULT code;
    if (storage) {
        IntfPtr<CompoundStorage> element;
        code = storage_->OpenStorage(name, StorageAccessMode::Read, element);
    } else {
        IntfPtr<CompoundStream> element;
        code = storage_->OpenStream(name, StorageAccessMode::Read, element);
    }
    // Access denied still proves that the element is there.
    if (code == S_OK || code == STG_E_ACCESSDENIED) return true;
    if (code == STG_E_FILENOTFOUND) return false;
    // S_OK has been dealt with above, so this call raises for whatever code is left, and the
    // return after it is not reached.
    CheckResult(code,
                storage ? TStructuredStorageErrorCode::ssHasStorageCheckError
                        : TStructuredStorageErrorCode::ssHasStreamCheckError,
                name);
    return false;
}

bool TqsStorage::HasSubStorage(const std::string& name) { return HasElement(name, true); }

bool TqsStorage::HasStream(const std::string& name) { return HasElement(name, false); }

TqsRootStorage* TqsStorage::GetRoot() {
    TqsStorage* top = this;
    while (top->parent_) top = top->parent_;
    // Gives null when the topmost storage is not a root; GetFileName then returns an empty name
    // and error texts leave the file out.
    return dynamic_cast<TqsRootStorage*>(top);
}

std::string TqsStorage::GetFileName() {
    TqsRootStorage* root = GetRoot();
    return root ? root->Name() : std::string();
}

std::unique_ptr<TqsRootStorage> TqsRootStorage::Open(const std::string& fileName, StorageAccessMode mode) {
    // Made before the file is opened, so that CheckResult can name the file when opening fails;
    // the pointer frees it if that raises.
    std::unique_ptr<TqsRootStorage> root(new TqsRootStorage(fileName, mode));
    IntfPtr<CompoundStorage> storage;
    std::string problem;
    const HRESULT code = OpenCompoundFile(fileName, mode, storage, &problem);
    // A reported problem is logged whatever the code is. The code alone decides whether opening
    // fails, so a damaged file that can still be opened goes on with a warning.
    if (!problem.empty()) Logger().LogUserWarning("The compound file " + fileName + " is damaged: " + problem);
    // A file that is not a compound file (an empty one, a directory) answers
    // "already exists", as the platform's storage API has it; the user is
    // told what is wrong with it.
    root->CheckResult(code == STG_E_FILEALREADYEXISTS ? STG_E_INVALIDHEADER : code,
                      TStructuredStorageErrorCode::ssOpenDocFileError);
    root->SetStorage(std::move(storage));
    return root;
}

std::unique_ptr<TqsRootStorage> TqsRootStorage::Create(const std::string& fileName, StorageAccessMode mode) {
    // Checked before anything on disk is touched.
    QS_ASSERT(CanWrite(mode), "L1StructuredStorage");
    std::unique_ptr<TqsRootStorage> root(new TqsRootStorage(fileName, mode));
    // Comes before the file is created, because a file cannot be made in a folder that does not
    // exist.
    CreateDirectoryForFile(fileName, false, "");
    IntfPtr<CompoundStorage> storage;
    root->CheckResult(CreateCompoundFile(fileName, mode, storage), TStructuredStorageErrorCode::ssCreateDocFileError);
    root->SetStorage(std::move(storage));
    return root;
}

// ------------------------------------------------------------ streams

TqsStream::TqsStream(TqsStorage* storage, std::string name, IntfPtr<CompoundStream> stream)
    : storage_(storage), name_(std::move(name)), stream_(std::move(stream)) {}

TqsRootStorage* TqsStream::GetRootStorage() const { return storage_ ? storage_->GetRoot() : nullptr; }

void TqsStream::CheckResult(HRESULT code, TStructuredStorageErrorCode operation) {
    if (code == S_OK) return;
    // The root is looked up only on failure. Without one, the text is built with an empty file
    // name and leaves that part out.
    TqsRootStorage* root = GetRootStorage();
    throw Exception(StreamErrorText(operation, name_, root ? root->Name() : std::string(), code));
}

// Answers false for a missing file and for one of another kind, but raises when the check itself
// fails. AttachFile relies on this: a file that could not be examined must not be taken for a
// missing one and created anew.
bool L1IsStorageFile(const std::string& fileName) {
    if (!FileExists(fileName)) return false;
    const HRESULT code = IsCompoundFile(fileName);
    if (code == S_OK) return true;
    if (code == S_FALSE || code == STG_E_FILENOTFOUND) return false;
    // Raises for failure codes. What gets past it is a success code other than S_OK and S_FALSE,
    // reported below as eight hex digits: a code of 2 reads 00000002.
    CheckOleResult(code);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%.8X", static_cast<unsigned>(code));
    RaiseUnknownError("L1IsStorageFile",
                      std::string("Neither S_OK nor S_False, but success of StgIsStorageFile...") + kCrLf2 +
                          "result was: " + hex);
}

// ------------------------------------------------------------ filers

void TqsSSStreamReader::Read(void* buffer, std::int32_t count) {
    std::int64_t done = 0;
    CheckOleResult(stream_->ReadBytes(buffer, count, done));
    // The call can succeed and still deliver less than was asked for. With count 4 and done 2 this
    // raises, so a half-filled value is not passed on to the object being loaded.
    if (done != count)
        RaiseUnknownError("TqsSSStreamReader.Read", "Should read " + std::to_string(count) + " bytes, but " +
                                                        std::to_string(done) + " was read.");
}

void TqsSSStreamWriter::Write(const void* buffer, std::int32_t count) {
    std::int64_t done = 0;
    CheckOleResult(stream_->WriteBytes(buffer, count, done));
    // A short write would leave a stream that a later load cannot read in full, so it counts as a
    // failure even when the code reports success.
    if (done != count)
        RaiseUnknownError("TqsSSStreamWriter.Write", "Should write " + std::to_string(count) + " bytes, but " +
                                                         std::to_string(done) + " was written.");
}

// ------------------------------------------------------------ objects in their own streams

void L1SaveObjectToItsOwnStream(TqsPersistentObject* object, TqsStorage* storage, const std::string& streamName) {
    QS_ASSERT(storage != nullptr, "L1StructuredStorage");
    Logger().LogDetail("<>L1SaveObjectToItsOwnStream: " + std::string(object->ClassName()) +
                       " stream: " + streamName);
    // This only leaves a note in the log; a storage that cannot be written is stopped by the
    // assertion in CreateStream.
    if (storage->AccessMode() != StorageAccessMode::ReadWrite)
        Logger().LogDevWarning("i_storage.AccessMode<>readWrite on SaveObjectToItsOwnStream");
    std::unique_ptr<TqsStream> stream = storage->CreateStream(streamName, StorageAccessMode::ReadWrite);
    {
        // The inner block ends the writer's life before the stream is released, since the writer
        // works on that stream.
        auto writer = MakeInterface<TqsSSStreamWriter>(stream->Stream());
        object->ReadWrite(*writer);
    }
    // Released here so that the closing log entry comes after the stream is gone. Nothing is
    // committed; that is left to the owner of the storage, such as Detach of the database.
    stream.reset();
    Logger().LogDetail("</>");
}

std::unique_ptr<TqsPersistentObject> L1LoadObjectFromItsOwnStream(const PersistentClass& objectClass,
                                                                  TqsStorage* storage,
                                                                  const std::string& streamName) {
    Logger().LogDetail("<>L1LoadObjectFromItsOwnStream, stream: " + streamName);
    // Created outside the try block, so a failure to make the object is passed on as it is,
    // without the text about the stream.
    std::unique_ptr<TqsPersistentObject> object = objectClass.Create();
    try {
        // Checked inside the try block, so a missing storage is reported with the stream name like
        // other load failures. This is why the handler tests storage again before asking for its
        // file name.
        CheckPrecondition(storage != nullptr, "L1LoadObjectFromItsOwnStream",
                          "(i_storage Is TqsStorage) and (i_storage<>nil)");
        // Opened with the storage's own mode, so a storage opened for reading does not ask for
        // write access to its streams.
        std::unique_ptr<TqsStream> stream = storage->OpenStream(streamName, storage->AccessMode());
        Logger().LogDetail("<>streamReader:=TqsSSStreamReader.Create (on stream:" + streamName +
                           " in file: " + storage->GetFileName());
        auto reader = MakeInterface<TqsSSStreamReader>(stream->Stream());
        Logger().LogDetail("</>streamReader:=TqsSSStreamReader.Create");
        // The same ReadWrite that saved the object fills it here, so both directions follow one
        // field order.
        object->ReadWrite(*reader);
        // The reader goes before the stream it reads from, and both are gone before the object is
        // handed to the caller.
        reader.reset();
        stream.reset();
        Logger().LogDetail("</>");
        return object;
    } catch (const std::exception& e) {
        // A half-read object is thrown away, so the caller gets either a complete object or an
        // exception.
        object.reset();
        const std::string text = "Problem occurred while trying to load the stream named: " + streamName +
                                 " inside the file: " + (storage ? storage->GetFileName() : std::string()) + "." +
                                 kCrLf2 + e.what();
        // Logged as well as raised, so the reason stays in the log even if a caller handles the
        // exception quietly.
        Logger().LogUserWarning(text);
        throw Exception(text);
    }
}

void L1LoadObjectListFromItsOwnStream(TqsStorage* storage, const std::string& streamName, TStringList* list,
                                      const PersistentClass& itemClass) {
    QS_ASSERT(storage != nullptr, "L1StructuredStorage");
    // Errors from here on pass to the caller unchanged, without the added stream and file text
    // that the loader for single objects gives.
    std::unique_ptr<TqsStream> stream = storage->OpenStream(streamName, storage->AccessMode());
    auto reader = MakeInterface<TqsSSStreamReader>(stream->Stream());
    // The entries put into the list belong to the caller; TqsStorage_SubItemNames_Server, for one,
    // deletes them itself.
    reader->HandleKeyedObjectList(list, itemClass);
}

}  // namespace vessaro
