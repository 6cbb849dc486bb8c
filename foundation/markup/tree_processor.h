#pragma once
// Tree processors: the base of every converter of documents. A processor
// works for one schema; on its first run it registers a handler per element
// type (RegisterElementProcessors, handlers named EP_<Element>), then walks
// the tree, calling for each element its handler or
// ProcessUnregisteredElement, and for each other node the hook of its kind.
// Problems found in a document go into the processor's messages; each run
// clears them first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/documents/element_processors.h"
#include "foundation/files/writer.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_element;
class TSGML_Item;
class TSGML_PI;
class TSGML_Data;
class TSGML_EntityReference;
class TSGML_CharacterReference;
class TSGML_CDataSection;

class IqsSGMLProcessor : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{704B9EB1-3136-11D3-961A-0080ADC83DCD}");
    virtual bool ConvertFile(const std::string& sourceFileName, const std::string& targetFileName) = 0;
    // True when the run's messages hold no error.
    virtual bool ProcessDocument(TSGML_element* root, IntfPtr<IInterface> source) = 0;
    virtual IntfPtr<IqsProcessingMessages> GetMessages() = 0;
    virtual IntfPtr<IqsWriter> GetWriter() = 0;
    virtual void SetWriter(IntfPtr<IqsWriter> writer) = 0;
};

// Raised by ConvertFile of a processor that may only take kept trees when
// the source's tree was not kept and the quiet parse (on a work thread)
// could not read it: its caller converts the file where a parse may show its
// messages (the main thread).
class ERootNotKept : public EAbort {
public:
    using EAbort::EAbort;
};

class TqsSGMLProcessor : public TInterfacedObject {
public:
    // The schema is not owned.
    explicit TqsSGMLProcessor(TSGML_DTD* schema);

    // Loads the source's root element, normalises its whitespace (inner rules
    // and block stripping) and processes it, inside a log task. Without a need
    // to convert only a hint is logged and the result is true.
    virtual bool ConvertFile(const std::string& sourceFileName, const std::string& targetFileName);
    // With true, a source is parsed quietly (as a work thread may), and
    // raises ERootNotKept when that parse fails.
    void SetKeptRootsOnly(bool only) { keptRootsOnly_ = only; }
    // AfterProcessing runs once whatever happens in the run.
    virtual bool ProcessDocument(TSGML_element* root, IntfPtr<IInterface> source);
    virtual IntfPtr<IqsProcessingMessages> GetMessages() { return messages_; }

    virtual bool NeedsConversion(const std::string& sourceFileName, const std::string& targetFileName);
    virtual void ProcessRoot(TSGML_element* root);
    virtual void AfterRegisterProcessors() {}
    virtual void BeforeProcessing() {}
    // Subclasses call RegisterElementProcessor here.
    virtual void RegisterElementProcessors() {}
    virtual void AfterProcessing() {}
    virtual void ProcessElement(TSGML_element* element);
    virtual void ProcessUnregisteredElement(TSGML_element* element);
    virtual void ProcessPI(TSGML_PI*) {}
    virtual void ProcessText(TSGML_Data*) {}
    virtual void ProcessEntityReference(TSGML_EntityReference*) {}
    virtual void ProcessCharacterReference(TSGML_CharacterReference*) {}
    virtual void ProcessCDataSection(TSGML_CDataSection*) {}
    virtual void BeforeElement(TSGML_element*) {}
    virtual void AfterElement(TSGML_element*) {}
    virtual void BeforeDocument(TSGML_DTD*) {}
    // As a handler: skips the element with all its content.
    virtual void IgnoreElement(TSGML_element*) {}
    // As a handler: passes the element through.
    virtual void ProcessElementDefault(TSGML_element* element);
    // As a handler: only the children matter. Comments are skipped.
    virtual void ProcessSubItems(TSGML_element* element);

    void RegisterElementProcessor(const std::string& elementName, ElementHandler handler);
    // A method of this processor, e.g. RegisterElementProcessor("Topic", &TMyConverter::EP_Topic).
    template <class T>
    void RegisterElementProcessor(const std::string& elementName, void (T::*handler)(TSGML_element*)) {
        T* self = dynamic_cast<T*>(this);
        QS_ASSERT(self, "QS_SGMLProcessor_Imp");
        RegisterElementProcessor(elementName, [self, handler](TSGML_element* element) { (self->*handler)(element); });
    }

    // While a node is dispatched by ProcessSubItems, the node after it in its
    // parent; nil for the last one and outside a walk.
    TSGML_Item* GetNextSibling() const { return nextSibling_; }
    TSGML_DTD* GetSchema() const { return schema_; }
    // Set during ConvertFile.
    const std::string& SourceFileName() const { return sourceFileName_; }
    const std::string& TargetFileName() const { return targetFileName_; }
    // What the caller handed to ProcessDocument.
    IInterface* GetSource() const { return source_.get(); }

    // 1 until the handlers are registered, on the first run.
    std::uint8_t NeedsRegistration = 1;

protected:
    IqsElementProcessors& ElementProcessors() { return *elementProcessors_; }

private:
    IntfPtr<IqsProcessingMessages> messages_;
    IntfPtr<IqsElementProcessors> elementProcessors_;
    TSGML_Item* nextSibling_ = nullptr;
    TSGML_DTD* schema_;
    bool keptRootsOnly_ = false;
    std::string sourceFileName_;
    std::string targetFileName_;
    IntfPtr<IInterface> source_;
};

}  // namespace vessaro
