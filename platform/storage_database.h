#pragma once
// A storage database: one compound file holding persistent objects, each in
// a stream of its own, and the version stream "_sys__DatabaseInfo" that tells
// which program wrote it. Subclasses set up the expected version info and
// react to attaching and detaching through the hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/persistence/persistent_object.h"
#include "platform/structured_storage.h"

namespace vessaro {

class TqsStorageDatabase;

inline constexpr const char* kDatabaseInfoStreamName = "_sys__DatabaseInfo";

// The version record. Only the name, the version and the second number are
// stored; the second number is kept and copied but never compared.
class TqsDatabaseInfo : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsDatabaseInfo";

    TqsDatabaseInfo() : TqsNamedPersistentObject("..Unspecified..") {}

    std::string_view ClassName() const override { return kClassName; }
    // The name as a short string, the version, the second number.
    void ReadWrite(IqsFiler& filer) override;

    std::int32_t Version() const { return version_; }
    void SetVersion(std::int32_t value) { version_ = value; }
    std::int32_t SecondNumber() const { return secondNumber_; }
    void SetSecondNumber(std::int32_t value) { secondNumber_ = value; }
    bool RecreateWithQuestion() const { return recreateWithQuestion_; }
    void SetRecreateWithQuestion(bool value) { recreateWithQuestion_ = value; }
    bool RecreateSilently() const { return recreateSilently_; }
    void SetRecreateSilently(bool value) { recreateSilently_ = value; }
    void SetTooNewMessage(std::string text) { tooNewMessage_ = std::move(text); }

    // Copies the stored fields.
    void Assign(const TqsDatabaseInfo& source);
    void SaveTo(TqsStorageDatabase& database);
    void LoadFrom(TqsStorageDatabase& database);
    bool CanRecreate() const { return recreateWithQuestion_ || recreateSilently_; }
    std::string GetTooNewMessage() const;

private:
    std::int32_t version_ = 1;
    std::int32_t secondNumber_ = 1;
    bool recreateWithQuestion_ = false;
    bool recreateSilently_ = false;
    std::string tooNewMessage_;
};

class TqsStorageDatabase : public TObject {
public:
    TqsStorageDatabase();
    // Releases the root without committing; subclasses that must commit
    // call Detach in their own destructor.
    ~TqsStorageDatabase() override;

    // Made with the arguments, then attached read-write.
    template <class T = TqsStorageDatabase, class... Args>
    static std::unique_ptr<T> CreateAndAttach(const std::string& fileName, bool createIfMissing, Args&&... args) {
        auto database = std::make_unique<T>(std::forward<Args>(args)...);
        database->Attach(fileName, createIfMissing, false);
        return database;
    }

    virtual std::string_view ClassName() const { return "TqsStorageDatabase"; }

    // Opens the file and checks its version; creates it when missing and
    // asked to. A failed attach leaves the database detached.
    void Attach(const std::string& fileName, bool createIfMissing, bool readOnly);
    bool IsAttached() const { return rootStorage_ != nullptr; }
    void EnsureAttached(bool createIfMissing, bool readOnly = false);
    // Attaches read-write, creating the file when missing, when not attached.
    TqsRootStorage* GetRootStorage();
    // Commits a writable root and releases it, when BeforeDetach allows.
    virtual void Detach();
    void CreateFile(const std::string& fileName);

    const std::string& FileName() const { return fileName_; }
    bool ReadOnly() const { return readOnly_; }
    TqsDatabaseInfo& ExpectedInfo() { return *expectedInfo_; }
    TqsDatabaseInfo& FoundInfo() { return *foundInfo_; }

protected:
    virtual void OnAttached(bool created);
    virtual void BeforeDetach(bool& allow);
    virtual void AfterDetach();
    virtual void RecreateOldVersion();

private:
    void AttachFile(const std::string& fileName, bool createIfMissing);

    std::string fileName_;
    std::unique_ptr<TqsRootStorage> rootStorage_;
    bool readOnly_ = false;
    std::unique_ptr<TqsDatabaseInfo> expectedInfo_;
    std::unique_ptr<TqsDatabaseInfo> foundInfo_;
};

}  // namespace vessaro
