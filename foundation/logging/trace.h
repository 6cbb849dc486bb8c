#pragma once
// The trace channel: code sends trace lines straight to an outside debug
// window. Without a server the channel is inactive and every call does
// nothing; failures of the server are swallowed.

#include <memory>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

// The debug window the trace channel talks to.
class ITracepaneServer {
public:
    virtual ~ITracepaneServer() = default;
    // A plain trace line.
    virtual void WriteLine(const std::string& text) = 0;
    // Operations 8 to 10 are passed through for callers that address the
    // server directly; what they do is the server's business.
    virtual void Operation8() = 0;
    virtual void Operation9(const std::string& text, int value) = 0;
    virtual void Operation10() = 0;
    // A line stamped with the application: warnings and the version notice.
    virtual void WriteStamped(const std::string& text) = 0;
    // A call that should not have happened, with its context.
    virtual void WriteInContext(const std::string& text) = 0;
    virtual int GetMajorVersion() = 0;
    // Brackets a step; both carry the same text.
    virtual void EnterSection(const std::string& text) = 0;
    virtual void LeaveSection(const std::string& text) = 0;
};

class IL1InternalTracepane : public virtual IInterface {
public:
    virtual std::string GetApplicationName() const = 0;
    virtual void SetApplicationName(const std::string& name) = 0;
    // 0 when inactive or when the server fails to answer.
    virtual int GetServerVersion() = 0;
    virtual bool IsActive() const = 0;
    // A failing server makes the channel inactive for good.
    virtual void WriteLine(const std::string& text) = 0;
    virtual void ServerOperation8() = 0;
    virtual void ServerOperation9(const std::string& text, int value) = 0;
    virtual void ServerOperation10() = 0;
    // text + "   [in: " + context + "] [" + application name + "]"
    virtual void WriteInContext(const std::string& text, const std::string& context) = 0;
    // text + "   [" + application name + "]"
    virtual void WriteStamped(const std::string& text) = 0;
    virtual void EnterSection(const std::string& text) = 0;
    virtual void LeaveSection(const std::string& text) = 0;
    virtual void WriteInteger(int value) = 0;
};

class TL1Tracepane final : public TInterfacedObject, public IL1InternalTracepane {
public:
    static constexpr int kRequiredMajorVersion = 5;

    // Active when the server answers and has the required version; a null
    // or failing server leaves the channel inactive without an exception.
    explicit TL1Tracepane(std::shared_ptr<ITracepaneServer> server);

    std::string GetApplicationName() const override { return applicationName_; }
    void SetApplicationName(const std::string& name) override { applicationName_ = name; }
    int GetServerVersion() override;
    bool IsActive() const override { return active_ && server_; }
    void WriteLine(const std::string& text) override;
    void ServerOperation8() override;
    void ServerOperation9(const std::string& text, int value) override;
    void ServerOperation10() override;
    void WriteInContext(const std::string& text, const std::string& context) override;
    void WriteStamped(const std::string& text) override;
    void EnterSection(const std::string& text) override;
    void LeaveSection(const std::string& text) override;
    void WriteInteger(int value) override;

private:
    ~TL1Tracepane() override;
    template <class Call>
    void Send(Call call);

    std::shared_ptr<ITracepaneServer> server_;
    bool active_ = false;
    std::string applicationName_;
};

// A server writing to standard error when VESSARO_TRACE is "stderr"; null
// (no tracing) otherwise.
std::shared_ptr<ITracepaneServer> CreateDefaultTraceServer();

// The program's trace channel, created with the default server on first use.
IL1InternalTracepane& TracepaneClient();

}  // namespace vessaro
