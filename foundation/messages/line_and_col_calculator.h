#pragma once
// Turns the offsets of processing messages into 0-based lines and columns:
// once per source, in one forward pass over its text for all its messages.
// CR LF, a lone CR and a lone LF each end one line.

#include <string>

#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class IqsLineAndColCalculator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{05490645-40F8-11D3-9630-0080ADC83DCD}");
    // The messages of the named source, from the text in the buffer.
    virtual void CalculateForBuffer(IqsProcessingMessages* messages, const std::string& name, const char* buffer,
                                    int length) = 0;
    // Every message of the list, whatever its source.
    virtual void CalculateForMemory(IqsProcessingMessages* messages, const char* buffer, int length) = 0;
    virtual void CalculateForFile(IqsProcessingMessages* messages, const std::string& fileName) = 0;
    virtual void CalculateForFileReturningText(IqsProcessingMessages* messages, const std::string& fileName,
                                               std::string& text) = 0;
    virtual bool IsDone(const std::string& name) = 0;
    virtual void Reset() = 0;
};

class TqsLineAndColCalculator : public TInterfacedObject, public IqsLineAndColCalculator {
public:
    TqsLineAndColCalculator();
    void CalculateForBuffer(IqsProcessingMessages* messages, const std::string& name, const char* buffer,
                            int length) override;
    void CalculateForMemory(IqsProcessingMessages* messages, const char* buffer, int length) override;
    void CalculateForFile(IqsProcessingMessages* messages, const std::string& fileName) override;
    void CalculateForFileReturningText(IqsProcessingMessages* messages, const std::string& fileName,
                                       std::string& text) override;
    bool IsDone(const std::string& name) override;
    void Reset() override { done_.Clear(); }

private:
    TStringList done_;
};

}  // namespace vessaro
