#pragma once
// Processing messages: problems found while reading documents and sources,
// with a kind, a text, the source they refer to and a character offset that
// the line-and-column calculator later turns into a line and a column.
// Lists carry a stack of processing contexts that count messages by kind and
// may refuse errors beyond a limit. Every lexer and parser derives from
// TqsMessageSource.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// Message kinds; 2 and 3 count as errors everywhere.
inline constexpr std::uint8_t kMessageHint = 0;
inline constexpr std::uint8_t kMessageWarning = 1;
inline constexpr std::uint8_t kMessageError = 2;        // the producer goes on
inline constexpr std::uint8_t kMessageFatalError = 3;   // the producer stops after adding it

inline bool IsErrorKind(std::uint8_t kind) { return kind == kMessageError || kind == kMessageFatalError; }

// A set of the kinds 0..7, bit n for kind n.
using MessageKinds = std::uint8_t;
inline constexpr MessageKinds MessageKindBit(std::uint8_t kind) {
    return kind < 8 ? static_cast<MessageKinds>(1u << kind) : 0;
}

class IqsLineAndColCalculator;

// The identity of the text a message refers to.
class IqsSourceInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1D72B131-281B-11D3-960A-0080ADC83DCD}");
    virtual bool IsFileBased() = 0;
    virtual std::string GetName() = 0;
    // The name of the schema the document was parsed against; empty for
    // Object Pascal sources.
    virtual std::string GetText() = 0;
    virtual bool IsMarkupSource() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMarkupSource(bool value) = 0;
    virtual void SetFileBased(bool value) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::uintptr_t GetBufferAddress() = 0;
    virtual void SetBufferAddress(std::uintptr_t address) = 0;
    virtual int GetNumber() = 0;
    virtual void SetNumber(int number) = 0;
};

class TqsSourceInfo : public TInterfacedObject, public IqsSourceInfo {
public:
    TqsSourceInfo(const std::string& name, bool fileBased, const std::string& text, bool markup)
        : fileBased_(fileBased), name_(name), text_(text), markup_(markup) {}
    bool IsFileBased() override { return fileBased_; }
    std::string GetName() override { return name_; }
    std::string GetText() override { return text_; }
    bool IsMarkupSource() override { return markup_; }
    void SetText(const std::string& text) override { text_ = text; }
    void SetMarkupSource(bool value) override { markup_ = value; }
    void SetFileBased(bool value) override { fileBased_ = value; }
    void SetName(const std::string& name) override { name_ = name; }
    std::uintptr_t GetBufferAddress() override { return bufferAddress_; }
    void SetBufferAddress(std::uintptr_t address) override { bufferAddress_ = address; }
    int GetNumber() override { return number_; }
    void SetNumber(int number) override { number_ = number; }

private:
    bool fileBased_;
    std::string name_;
    std::string text_;
    bool markup_;
    std::uintptr_t bufferAddress_ = 0;
    int number_ = 0;
};

class IqsProcessingMessage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EA42C2F3-23DA-11D3-9605-0080ADC83DCD}");
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int GetOffset() = 0;
    virtual std::uint8_t GetKind() = 0;
    virtual int GetLength() = 0;
    virtual IntfPtr<IqsSourceInfo> GetSourceInfo() = 0;
    virtual void SetOffset(int offset) = 0;
    virtual void SetKind(std::uint8_t kind) = 0;
    virtual void SetLength(int length) = 0;
    virtual void SetSourceInfo(IntfPtr<IqsSourceInfo> info) = 0;
    // 0-based; 0 until the line-and-column calculator fills them.
    virtual std::uint16_t GetColumn() = 0;
    virtual int GetLine() = 0;
    virtual void SetColumn(std::uint16_t column) = 0;
    virtual void SetLine(int line) = 0;
    // The declaration or item the message is about; empty when none is known.
    virtual std::string GetSymbol() = 0;
    virtual void SetSymbol(const std::string& symbol) = 0;
};

class TqsProcessingMessage : public TInterfacedObject, public IqsProcessingMessage {
public:
    TqsProcessingMessage(const std::string& text, int offset, int length, std::uint8_t kind)
        : text_(text), kind_(kind), offset_(offset), length_(length) {}
    static IntfPtr<IqsProcessingMessage> Create(const std::string& text, int offset, int length, std::uint8_t kind);
    static IntfPtr<IqsProcessingMessage> CreateError(const std::string& text, int offset, int length);
    static IntfPtr<IqsProcessingMessage> CreateWarning(const std::string& text, int offset, int length);

    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    int GetOffset() override { return offset_; }
    std::uint8_t GetKind() override { return kind_; }
    int GetLength() override { return length_; }
    IntfPtr<IqsSourceInfo> GetSourceInfo() override { return sourceInfo_; }
    void SetOffset(int offset) override { offset_ = offset; }
    void SetKind(std::uint8_t kind) override { kind_ = kind; }
    void SetLength(int length) override { length_ = length; }
    void SetSourceInfo(IntfPtr<IqsSourceInfo> info) override { sourceInfo_ = std::move(info); }
    std::uint16_t GetColumn() override { return column_; }
    int GetLine() override { return line_; }
    void SetColumn(std::uint16_t column) override { column_ = column; }
    void SetLine(int line) override { line_ = line; }
    std::string GetSymbol() override { return symbol_; }
    void SetSymbol(const std::string& symbol) override { symbol_ = symbol; }

private:
    IntfPtr<IqsSourceInfo> sourceInfo_;
    std::string text_;
    std::uint8_t kind_;
    int offset_;
    int length_;
    int line_ = 0;
    std::uint16_t column_ = 0;
    std::string symbol_;
};

class IqsProcessingContext : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{759D33E1-52FF-11D3-964F-000000000000}");
    virtual IntfPtr<IqsProcessingContext> GetOuterContext() = 0;
    virtual void SetOuterContext(IntfPtr<IqsProcessingContext> outer) = 0;
    // Counts the message and clears accept when the context refuses it; a
    // refusal is never undone.
    virtual void ProcessMessage(IqsProcessingMessage* message, bool& accept) = 0;
    virtual void ProcessInnerMessage(IqsProcessingMessage* message, bool& accept) = 0;
    virtual void ResetCounts() = 0;
    virtual int ErrorCount() = 0;
    virtual int WarningCount() = 0;
    virtual int HintCount() = 0;
    virtual bool IsCounting() = 0;
    virtual void SetCounting(bool counting) = 0;
    virtual int GetErrorLimit() = 0;
    virtual void SetErrorLimit(int limit) = 0;
    virtual int TotalCount() = 0;
};

class TqsProcessingContext : public TInterfacedObject, public IqsProcessingContext {
public:
    IntfPtr<IqsProcessingContext> GetOuterContext() override { return outer_; }
    void SetOuterContext(IntfPtr<IqsProcessingContext> outer) override { outer_ = std::move(outer); }
    void ProcessMessage(IqsProcessingMessage* message, bool& accept) override;
    void ProcessInnerMessage(IqsProcessingMessage* message, bool& accept) override;
    void ResetCounts() override { errors_ = warnings_ = hints_ = 0; }
    int ErrorCount() override { return errors_; }
    int WarningCount() override { return warnings_; }
    int HintCount() override { return hints_; }
    bool IsCounting() override { return counting_; }
    void SetCounting(bool counting) override { counting_ = counting; }
    // -1: no limit. With limit L the first L - 1 errors are accepted.
    int GetErrorLimit() override { return errorLimit_; }
    void SetErrorLimit(int limit) override { errorLimit_ = limit; }
    int TotalCount() override { return errors_ + warnings_ + hints_; }

protected:
    virtual void CountMessage(IqsProcessingMessage* message);
    virtual bool Accepts(IqsProcessingMessage* message);

private:
    int errorLimit_ = -1;
    bool counting_ = false;
    IntfPtr<IqsProcessingContext> outer_;
    int errors_ = 0;
    int warnings_ = 0;
    int hints_ = 0;
};

// Hands each message to the outer context as that context's own message
// first, so the outer context counts it and applies its own limit.
class TqsNonIntrusiveProcessingContext : public TqsProcessingContext {
public:
    void ProcessMessage(IqsProcessingMessage* message, bool& accept) override;
};

class IqsProcessingMessages : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EA42C2F4-23DA-11D3-9605-0080ADC83DCD}");
    // The last context of the stack, empty when there is none.
    virtual IntfPtr<IqsProcessingContext> CurrentContext() = 0;
    virtual void PushContext(IntfPtr<IqsProcessingContext> context) = 0;
    virtual IntfPtr<IqsProcessingContext> PopContext() = 0;
    virtual IntfPtr<IqsLineAndColCalculator> GetLineAndColCalculator() = 0;
    virtual void Clear() = 0;
    // Appends unless the current context refuses the message.
    virtual void Add(IntfPtr<IqsProcessingMessage> message) = 0;
    virtual void SetSourceInfoOfAll(IntfPtr<IqsSourceInfo> info) = 0;
    virtual IntfPtr<IqsProcessingMessage> GetMessage(int index) = 0;
    virtual void Sort() = 0;
    virtual int CountOfKinds(MessageKinds kinds) = 0;
    virtual int Count() = 0;
    virtual int ErrorCount() = 0;
    virtual bool FindRangeOfSource(const std::string& name, int& first, int& last) = 0;
    virtual void MakeLineAndColInfo(const std::string& name, const char* buffer, int length) = 0;
    virtual IntfPtr<IqsProcessingMessage> FirstError() = 0;
    virtual void RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) = 0;
    virtual int GetSecondLimit() = 0;
    virtual int GetFirstLimit() = 0;
    virtual void SetSecondLimit(int value) = 0;
    virtual void SetFirstLimit(int value) = 0;
};

class TqsProcessingMessages : public TInterfacedObject, public IqsProcessingMessages {
public:
    IntfPtr<IqsProcessingContext> CurrentContext() override;
    void PushContext(IntfPtr<IqsProcessingContext> context) override;
    IntfPtr<IqsProcessingContext> PopContext() override;
    IntfPtr<IqsLineAndColCalculator> GetLineAndColCalculator() override;
    void Clear() override;
    void Add(IntfPtr<IqsProcessingMessage> message) override;
    void SetSourceInfoOfAll(IntfPtr<IqsSourceInfo> info) override;
    IntfPtr<IqsProcessingMessage> GetMessage(int index) override;
    void Sort() override;
    int CountOfKinds(MessageKinds kinds) override;
    int Count() override { return static_cast<int>(messages_.size()); }
    int ErrorCount() override;
    bool FindRangeOfSource(const std::string& name, int& first, int& last) override;
    void MakeLineAndColInfo(const std::string& name, const char* buffer, int length) override;
    IntfPtr<IqsProcessingMessage> FirstError() override;
    void RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) override;
    int GetSecondLimit() override { return secondLimit_; }
    int GetFirstLimit() override { return firstLimit_; }
    void SetSecondLimit(int value) override { secondLimit_ = value; }
    void SetFirstLimit(int value) override { firstLimit_ = value; }

private:
    IntfPtr<IqsLineAndColCalculator> calculator_;
    int firstLimit_ = 100;
    int secondLimit_ = 100;
    bool sorted_ = true;
    std::vector<IntfPtr<IqsProcessingMessage>> messages_;
    std::vector<IntfPtr<IqsProcessingContext>> contexts_;
};

// A listener to which a message source passes every message it adds.
class IqsMessageSink : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{58BBEED1-402E-11D3-962F-0080ADC83DCD}");
    virtual void ReceiveMessage(IqsProcessingMessage* message) = 0;
};

class IqsMessageSource : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{58BBEED2-402E-11D3-962F-0080ADC83DCD}");
    virtual IntfPtr<IqsMessageSink> GetMessageSink() = 0;
    virtual void SetMessageSink(IntfPtr<IqsMessageSink> sink) = 0;
    virtual IntfPtr<IqsProcessingMessages> GetNextProcessingMessages() = 0;
    virtual void SetNextProcessingMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
    virtual IntfPtr<IqsProcessingMessages> GetProcessingMessages() = 0;
    virtual int ErrorCount() = 0;
    virtual void AddMessage(IntfPtr<IqsProcessingMessage> message) = 0;
};

// Base of every lexer, tokenizer and parser that reports messages.
class TqsMessageSource : public TInterfacedObject, public virtual IqsMessageSource {
public:
    IntfPtr<IqsMessageSink> GetMessageSink() override { return sink_; }
    void SetMessageSink(IntfPtr<IqsMessageSink> sink) override { sink_ = std::move(sink); }
    IntfPtr<IqsProcessingMessages> GetNextProcessingMessages() override { return next_; }
    void SetNextProcessingMessages(IntfPtr<IqsProcessingMessages> messages) override { next_ = std::move(messages); }
    IntfPtr<IqsProcessingMessages> GetProcessingMessages() override { return current_; }
    // Errors added since the last ResetMessages, also those a list dropped.
    int ErrorCount() override { return errorCount_; }
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;
    // The next list becomes current (or none), and the error count 0.
    virtual void ResetMessages();
    virtual void DetachSink() { SetMessageSink(nullptr); }

private:
    IntfPtr<IqsProcessingMessages> next_;
    IntfPtr<IqsProcessingMessages> current_;
    IntfPtr<IqsMessageSink> sink_;
    int errorCount_ = 0;
};

// Turns positions (addresses inside a scanned buffer) into offsets.
class IqsDocumentPositionTranslator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{EBD3CEB2-4283-11D3-9632-0080ADC83DCD}");
    virtual std::intptr_t Translate(std::intptr_t position) = 0;
};

class TqsDocumentPositionTranslator : public TInterfacedObject, public IqsDocumentPositionTranslator {
public:
    explicit TqsDocumentPositionTranslator(std::intptr_t baseOffset) : baseOffset_(baseOffset) {}
    std::intptr_t Translate(std::intptr_t position) override { return position - baseOffset_; }

private:
    std::intptr_t baseOffset_;
};

}  // namespace vessaro
