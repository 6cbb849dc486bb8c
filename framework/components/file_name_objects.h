#pragma once
// File-name objects that tell a listener when their name changes, and their
// list, which keeps every entry's listener equal to its own.

#include <functional>
#include <string>

#include "foundation/base/guid.h"
#include "framework/components/list_base.h"

namespace vessaro {

class TStringList;
class IQ4XStrings;

// A change callback; called with the sender (or nullptr, see
// TQ4XFilenames::Clear). An empty function counts as not set.
using ChangeEvent = std::function<void(IInterface* sender)>;

class IQ4XFileOrDirectoryName : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D39-B275-11D4-98EC-0080ADC83DCD}");
    virtual std::string GetPath() = 0;
    virtual std::string GetName() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual ChangeEvent GetOnChange() = 0;
    virtual void SetOnChange(ChangeEvent callback) = 0;
};

class IQ4XFilename : public virtual IQ4XFileOrDirectoryName {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D3A-B275-11D4-98EC-0080ADC83DCD}");
    virtual bool Exists() = 0;
};

class IQ4XDirectoryName : public virtual IQ4XFileOrDirectoryName {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D3B-B275-11D4-98EC-0080ADC83DCD}");
    virtual bool Exists() = 0;
    // The path with the first letter of every blank-separated word in upper
    // case and the rest in lower case.
    virtual std::string GetCapitalizedPath() = 0;
};

class IQ4XFileAndDirectoryNameFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D3C-B275-11D4-98EC-0080ADC83DCD}");
    virtual IntfPtr<IQ4XFilename> CreateFilename(const std::string& name) = 0;
    virtual IntfPtr<IQ4XDirectoryName> CreateDirectoryName(const std::string& name) = 0;
};

class IQ4XFilenames : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D33-B275-11D4-98EC-0080ADC83DCD}");
    virtual IntfPtr<IQ4XFilename> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IQ4XFilename> filename) = 0;
    virtual IntfPtr<IQ4XFilename> AddNew() = 0;
    virtual void Clear() = 0;
    virtual ChangeEvent GetOnChange() = 0;
    virtual void SetOnChange(ChangeEvent callback) = 0;
    // The index the entry had, -1 when it was not in the list.
    virtual int Remove(IntfPtr<IQ4XFilename> filename) = 0;
    virtual bool ContainsPath(const std::string& path) = 0;
    virtual int AddNamesTo(IQ4XStrings* strings, bool names) = 0;
    virtual IntfPtr<IQ4XFilename> FindByName(const std::string& name) = 0;
};

// Name and change callback shared by file and directory names.
class TQ4XFileOrDirectoryName : public TInterfacedObject {
public:
    virtual void DoChange(IInterface* sender);

protected:
    std::string Name;
    ChangeEvent OnChange;
};

// The name operations of a file or directory name seen through interface I.
template <class I>
class NameImpl : public TQ4XFileOrDirectoryName, public I {
public:
    explicit NameImpl(const std::string& name) { SetName(name); }
    std::string GetPath() override { return Name; }
    std::string GetName() override { return Name; }
    // Fires the change callback only when the text really changes.
    void SetName(const std::string& name) final {
        if (name == Name) return;
        Name = name;
        DoChange(static_cast<I*>(this));
    }
    ChangeEvent GetOnChange() override { return OnChange; }
    void SetOnChange(ChangeEvent callback) override { OnChange = std::move(callback); }
};

class TQ4XFileName : public NameImpl<IQ4XFilename> {
public:
    explicit TQ4XFileName(const std::string& name = {}) : NameImpl(name) {}
    bool Exists() override;
};

class TQ4XFilenames : public TQ4XListBase, public IQ4XFilenames {
public:
    ~TQ4XFilenames() override;
    IntfPtr<IQ4XFilename> GetItem(int index) override;
    void Add(IntfPtr<IQ4XFilename> filename) override;
    IntfPtr<IQ4XFilename> AddNew() override;
    void Clear() override;
    ChangeEvent GetOnChange() override { return OnChange; }
    void SetOnChange(ChangeEvent callback) override;
    int Remove(IntfPtr<IQ4XFilename> filename) override;
    bool ContainsPath(const std::string& path) override;
    int AddNamesTo(IQ4XStrings* strings, bool names) override;
    IntfPtr<IQ4XFilename> FindByName(const std::string& name) override;

    // Makes the entries of AddNew; project file lists make their own.
    virtual IntfPtr<IQ4XFilename> CreateFilename();

private:
    void Fire(IInterface* sender);
    ChangeEvent OnChange;
};

// Adds every entry's name (names) or path to the string list, with the entry
// as the string's interface.
void FilenamesToStrings(IQ4XFilenames* filenames, TStringList* strings, bool names);

}  // namespace vessaro
