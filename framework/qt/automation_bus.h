#pragma once
// The automation object on the session bus: a server that offers any
// dispatcher under the contract's name and object path while it lives, and
// a client that calls the object's methods by name. Both programs use them:
// the main program offers its object, the browser calls it.

#include <memory>
#include <string>
#include <vector>

#include "framework/automation/automation_contract.h"

namespace vessaro {

class TAutomationBusServer {
public:
    // The dispatcher must outlive the server. connectionName empty: the
    // program's session-bus connection; else a connection of that name of
    // its own (tests use two in one process).
    explicit TAutomationBusServer(IAutomationDispatcher& dispatcher, std::string connectionName = {});
    // Gives the name and the object up again.
    ~TAutomationBusServer();
    TAutomationBusServer(const TAutomationBusServer&) = delete;
    TAutomationBusServer& operator=(const TAutomationBusServer&) = delete;

    // Puts the object on the bus and takes the name. Empty when offered;
    // else why not (there is no session bus, or another program holds the
    // name), and nothing stays registered.
    std::string Offer();
    bool Offered() const { return offered_; }

private:
    class BusObject;
    std::unique_ptr<BusObject> object_;
    std::string connectionName_;
    bool offered_ = false;
};

class TAutomationClient {
public:
    // Calls whoever holds busName on the session bus, over a connection of
    // the client's own.
    explicit TAutomationClient(std::string busName = kAutomationBusName);

    // Whether a program holds the name now.
    bool IsOffered();
    // Calls the method of that name (any letter case) with its string
    // arguments and waits for the answer, letting the program's events run
    // meanwhile. A failed call carries the bus's or the object's message.
    AutomationOutcome Call(const std::string& method, const std::vector<std::string>& arguments);

private:
    std::string busName_;
};

}  // namespace vessaro
