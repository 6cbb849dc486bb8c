#pragma once
// The natural-language dictionary: the captions of note, tip and warning
// boxes, looked up by word.

#include <map>
#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IqsQ4R_NLDictionary : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{253F9211-2C7E-11D3-9610-0080ADC83DCD}");
    // The translation of a known word (ignoring case), else the word itself.
    virtual std::string Translate(const std::string& word) = 0;
};

class TqsQ4RDictionary : public TInterfacedObject, public virtual IqsQ4R_NLDictionary {
public:
    // Knows "Note", "Tip" and "Warning", each translated to itself.
    TqsQ4RDictionary();
    std::string Translate(const std::string& word) override;

private:
    struct TWordLess {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
    };
    std::map<std::string, std::string, TWordLess> entries_;
};

}  // namespace vessaro
