#pragma once
// The table of element handlers of a tree processor. A handler registered for
// a type of the processor's schema is found by one array read at the type's
// Index; the sorted name list serves elements without a type.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_element;

// An empty function counts as no handler.
using ElementHandler = std::function<void(TSGML_element* element)>;

class TqsProcessorObject : public TObject {
public:
    explicit TqsProcessorObject(ElementHandler handler) : Handler(std::move(handler)) {}
    ElementHandler Handler;
};

class IqsElementProcessors : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{704B9EB2-3136-11D3-961A-0080ADC83DCD}");
    // Forgets every handler; the fast table gets one empty entry per type.
    virtual void SetSchema(TSGML_DTD* schema) = 0;
    // A later handler for the same name wins in the fast table.
    virtual void AddProcessor(const std::string& elementName, ElementHandler handler) = 0;
    virtual void Sort() = 0;
    // Nil when there is none. Only after SetSchema.
    virtual const ElementHandler* GetProcessorFor(TSGML_element* element) = 0;
};

class TqsElementProcessors : public TInterfacedObject, public IqsElementProcessors {
public:
    ~TqsElementProcessors() override;

    void SetSchema(TSGML_DTD* schema) override;
    void AddProcessor(const std::string& elementName, ElementHandler handler) override;
    void Sort() override { names_.Sort(); }
    // A typed element served by the name list is logged as a bug: its
    // processor runs on documents of another schema.
    const ElementHandler* GetProcessorFor(TSGML_element* element) override;

private:
    void ClearNames();

    std::vector<TqsProcessorObject*> fastTable_;
    bool hasFastTable_ = false;
    TSGML_DTD* schema_ = nullptr;
    // Owns the objects.
    TStringList names_;
};

}  // namespace vessaro
