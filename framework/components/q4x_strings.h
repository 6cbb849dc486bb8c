/*
 * Declares two pairs of interface and class through which text is shared as counted objects. The
 * getters return strings by value, so a caller that changes its result leaves the stored text
 * alone. The list applies its case setting when it searches, not when it stores, so the setting
 * can change at any time without touching the entries.
 */
#pragma once
// The framework's counted string list, and a holder of one string.

#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// Declared ahead because this header needs no more than pointers to it.
class TStringList;

class IqsWideStringHolder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{96D44A91-B7DC-11D4-98F5-0080ADC83DCD}");
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

class TqsWideStringHolder : public TInterfacedObject, public IqsWideStringHolder {
public:
    explicit TqsWideStringHolder(std::string text = {}) : text_(std::move(text)) {}
    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

class IQ4XStrings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{90C7F234-B31D-11D4-98ED-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual std::string GetString(int index) = 0;
    virtual int Add(const std::string& text) = 0;
    virtual void Clear() = 0;
    virtual void AddFromStrings(const TStringList* strings) = 0;
    virtual void AddStrings(IQ4XStrings* other) = 0;
    // The opposite direction of AddFromStrings: this list's entries are added to the given one and
    // also stay here.
    virtual void AppendToStrings(TStringList* strings) = 0;
    virtual bool Contains(const std::string& text) = 0;
    // The former index of the first match, -1 when absent.
    virtual int Remove(const std::string& text) = 0;
    virtual bool GetCaseSensitive() = 0;
    virtual void SetCaseSensitive(bool value) = 0;
};

class TQ4XStrings : public TInterfacedObject, public IQ4XStrings {
public:
    int GetCount() override { return static_cast<int>(strings_.size()); }
    std::string GetString(int index) override;
    int Add(const std::string& text) override;
    void Clear() override { strings_.clear(); }
    void AddFromStrings(const TStringList* strings) override;
    void AddStrings(IQ4XStrings* other) override;
    void AppendToStrings(TStringList* strings) override;
    // Tests against -1 because a match at index 0 is a valid hit; the case setting applies as in
    // IndexOf.
    bool Contains(const std::string& text) override { return IndexOf(text) != -1; }
    int Remove(const std::string& text) override;
    bool GetCaseSensitive() override { return caseSensitive_; }
    void SetCaseSensitive(bool value) override { caseSensitive_ = value; }

    // Exact comparison when case-sensitive, else ignoring ASCII case.
    int IndexOf(const std::string& text) const;

private:
    std::vector<std::string> strings_;
    // Starts off, so a new list ignores case until SetCaseSensitive turns exact comparison on.
    bool caseSensitive_ = false;
};

}  // namespace vessaro
