// The bus client behind the See-tag commands.

#include "browser/qt/automation_connection.h"

#include "framework/qt/automation_bus.h"

namespace vessaro {

namespace {

// Adapts the bus client to the connection interface: the factory builds one object for a bus name
// and gives the caller ownership of it, and both calls pass straight to the held client, whose
// results come back unchanged.
class TBusAutomationConnection final : public IAutomationConnection {
public:
    explicit TBusAutomationConnection(const std::string& busName) : client_(busName) {}
    AutomationOutcome Call(const std::string& method, const std::vector<std::string>& arguments) override {
        return client_.Call(method, arguments);
    }
    bool IsOffered() override { return client_.IsOffered(); }

private:
    TAutomationClient client_;
};

}  // namespace

std::unique_ptr<IAutomationConnection> MakeBusAutomationConnection(const std::string& busName) {
    return std::make_unique<TBusAutomationConnection>(busName);
}

}  // namespace vessaro
