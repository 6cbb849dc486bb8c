/*
 * Keeps persistent objects in one compound file and checks on attaching that the file's version
 * fits the program. Attach hands over to AttachFile, which opens, recreates, creates or refuses
 * the file, comparing the record read into foundInfo_ with expectedInfo_. The version record
 * reaches its stream through GetRootStorage, so rootStorage_ has to be set before LoadFrom or
 * SaveTo runs during an attach. A normal end goes through Detach, which commits a writable root
 * before releasing it.
 */
#include "platform/storage_database.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/logger.h"
#include "foundation/persistence/filer.h"

namespace vessaro {

// ------------------------------------------------------------ version info

void TqsDatabaseInfo::ReadWrite(IqsFiler& filer) {
    // One method serves both loading and saving, so this order is the stored format: moving or
    // adding a field makes existing version streams unreadable.
    TqsNamedPersistentObject::ReadWrite(filer);
    filer.HandleInteger(version_);
    filer.HandleInteger(secondNumber_);
}

// The recreate flags and the too-new message are left alone. They are never loaded from a file,
// which is why AttachFile asks expectedInfo_ for them and not foundInfo_.
void TqsDatabaseInfo::Assign(const TqsDatabaseInfo& source) {
    SetName(source.GetName());
    version_ = source.version_;
    secondNumber_ = source.secondNumber_;
}

void TqsDatabaseInfo::SaveTo(TqsStorageDatabase& database) {
    L1SaveObjectToItsOwnStream(this, database.GetRootStorage(), kDatabaseInfoStreamName);
}

void TqsDatabaseInfo::LoadFrom(TqsStorageDatabase& database) {
    try {
        // Loaded into a separate object first, so a stream that fails halfway leaves this record's
        // fields unchanged.
        const auto stored = L1LoadObjectFromItsOwnStream<TqsDatabaseInfo>(database.GetRootStorage(),
                                                                          kDatabaseInfoStreamName);
        Assign(*stored);
    } catch (const std::exception& e) {
        throw Exception("Couldn't load database/version info for this structured storage file: " +
                        database.FileName() + "." + "\r\n" +
                        "Depending upon which type of database this is, you may want to delete and regenerate it." +
                        "\r\n\r\n" + e.what());
    }
}

std::string TqsDatabaseInfo::GetTooNewMessage() const {
    if (!tooNewMessage_.empty()) return tooNewMessage_;
    return "This program tried to attach to a \"too new\" version of database (" + GetName() +
           "). Please get a newer build of this program to read this new version.";
}

// ------------------------------------------------------------ the database

TqsStorageDatabase::TqsStorageDatabase()
    : expectedInfo_(std::make_unique<TqsDatabaseInfo>()), foundInfo_(std::make_unique<TqsDatabaseInfo>()) {}

// The subclass part is already gone when this runs, so a Detach called here would reach only the
// empty base hooks.
TqsStorageDatabase::~TqsStorageDatabase() = default;

void TqsStorageDatabase::Attach(const std::string& fileName, bool createIfMissing, bool readOnly) {
    // The earlier file is let go before readOnly_ and fileName_ change, so the detach hooks still
    // see the old values.
    if (IsAttached()) Detach();
    readOnly_ = readOnly;
    // The name stays set even when attaching fails, so a later EnsureAttached or GetRootStorage
    // tries the same file again.
    fileName_ = fileName;
    Logger().BeginTask("Attaching to structured storage file: " + fileName, 0);
    try {
        AttachFile(fileName, createIfMissing);
        Logger().TaskSucceeded();
    } catch (...) {
        // The root may already be open when the version check fails; releasing it makes IsAttached
        // false again.
        rootStorage_.reset();
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

void TqsStorageDatabase::AttachFile(const std::string& fileName, bool createIfMissing) {
    if (L1IsStorageFile(fileName)) {
        // The root is set before LoadFrom, because LoadFrom asks GetRootStorage for it, and that
        // would start a second Attach if it were still null.
        rootStorage_ = TqsRootStorage::Open(fileName, readOnly_ ? StorageAccessMode::Read : StorageAccessMode::ReadWrite);
        foundInfo_->LoadFrom(*this);
        // With expected version 3, a file of version 2 is recreated or refused, one of version 4
        // is refused, and one of version 3 is attached as it stands.
        if (foundInfo_->Version() < expectedInfo_->Version()) {
            if (!expectedInfo_->CanRecreate()) {
                ShowInformation("This program tried to attach to an old version of database (" +
                                expectedInfo_->GetName() +
                                "). Please rebuild this database with the appropriate tool/application before "
                                "trying to attach to/open it again.");
                AbortSilently();
            }
            RecreateOldVersion();
        } else if (foundInfo_->Version() > expectedInfo_->Version()) {
            ShowInformation(expectedInfo_->GetTooNewMessage());
            AbortSilently();
        } else {
            OnAttached(false);
        }
    } else if (FileExists(fileName)) {
        // Raised even when createIfMissing is true, so attaching does not replace a file of
        // another kind.
        throw E_QSPersistentObjects(
            "The Persistent Objects System should attach to the Structured Storage file: " + fileName + ", " +
            "\r\n" +
            "but this file was not a storage file, but exists as a \"normal\" file. In case this is a valuable "
            "file, move it, else just delete it.");
    } else if (!createIfMissing) {
        throw E_QSPersistentObjects(
            "The Persistent Objects System couldn't attach to the Structured Storage Database file: " + fileName +
            ". Probably because the file doesn't exist.");
    } else {
        // The new file is opened read-write whatever readOnly_ says, since the version record has
        // to be written into it.
        CreateFile(fileName);
        OnAttached(true);
    }
}

void TqsStorageDatabase::EnsureAttached(bool createIfMissing, bool readOnly) {
    // While attached, both arguments are ignored: a database attached read-only stays read-only.
    if (!IsAttached()) Attach(fileName_, createIfMissing, readOnly);
}

TqsRootStorage* TqsStorageDatabase::GetRootStorage() {
    if (!IsAttached()) {
        if (fileName_.empty())
            RaisePreconditionViolated(std::string(ClassName()) + ".GetRootStorage",
                                      "Must have been attached to a database before accessing the RootStorage "
                                      "property.");
        // This also sets readOnly_ to false, even when the last attach asked for read-only.
        Attach(fileName_, true, false);
    }
    CheckAssigned(rootStorage_.get(), std::string(ClassName()) + ".GetRootStorage: Couldn't open RootStorage");
    return rootStorage_.get();
}

void TqsStorageDatabase::Detach() {
    if (!IsAttached()) return;
    bool allow = true;
    // The hook runs while the root is still open, so a subclass can write its last data and have
    // it committed below. Setting allow to false keeps the database attached and commits nothing.
    BeforeDetach(allow);
    if (!allow) return;
    // If the commit raises, the root stays attached and AfterDetach does not run.
    if (CanWrite(rootStorage_->AccessMode())) rootStorage_->Commit();
    rootStorage_.reset();
    AfterDetach();
}

void TqsStorageDatabase::CreateFile(const std::string& fileName) {
    Logger().BeginTask("Creating structured storage file: " + fileName, 0);
    try {
        rootStorage_ = TqsRootStorage::Create(fileName, StorageAccessMode::ReadWrite);
        expectedInfo_->SaveTo(*this);
        // The file now holds the expected record, so it is copied instead of being read back.
        foundInfo_->Assign(*expectedInfo_);
        Logger().TaskSucceeded();
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

void TqsStorageDatabase::RecreateOldVersion() {
    // The question is asked whenever recreateWithQuestion_ is set, even if recreateSilently_ is
    // set too.
    if (expectedInfo_->RecreateWithQuestion() &&
        !ConfirmOkCancel("The database (" + expectedInfo_->GetName() +
                         ") you are attaching to is of an old version." + "\r\n\r\n" +
                         "Please press 'ok' to recreate it from scratch." + "\r\n" +
                         "(No essential data will be lost, it will be completely rebuilt.)"))
        AbortSilently();
    // The old file has to be released before a new one is made under the same name.
    Detach();
    CreateFile(fileName_);
    OnAttached(true);
}

// The argument is true for a file just created or recreated, which holds only its version record,
// and false for an existing file of the right version.
void TqsStorageDatabase::OnAttached(bool) {}
void TqsStorageDatabase::BeforeDetach(bool&) {}
void TqsStorageDatabase::AfterDetach() {}

}  // namespace vessaro
