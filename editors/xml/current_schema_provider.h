#pragma once
// The schema of an XML memo, by its Schema property: a kept schema of that
// name first (AddDTD keeps one), else the registered schema of that name.

#include <string>

#include "foundation/base/string_list.h"
#include "foundation/base/object.h"

namespace vessaro {

class TSGML_DTD;
class TqsSyntaxMemo;

class IqsXMLEditor_CurrentDTDProvider : public virtual IInterface {
public:
    // Raises an internal error for a memo that is not an XML memo or a
    // schema name nobody knows.
    virtual TSGML_DTD* GetCurrentDTD(TqsSyntaxMemo& memo) = 0;
    // Kept under its name unless one of that name is kept already.
    virtual void AddDTD(TSGML_DTD* schema) = 0;
};

class TqsSyntaxMemoCurrentDTDProvider : public TInterfacedObject, public virtual IqsXMLEditor_CurrentDTDProvider {
public:
    TqsSyntaxMemoCurrentDTDProvider();
    TSGML_DTD* GetCurrentDTD(TqsSyntaxMemo& memo) override;
    void AddDTD(TSGML_DTD* schema) override;

private:
    TStringList cache_;
};

}  // namespace vessaro
