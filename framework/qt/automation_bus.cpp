// The automation object's bus server and client over QtDBus.

#include "framework/qt/automation_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariant>

#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

const char* const kClientConnection = "VessaroAutomationClient";

// A named connection is opened at its first use; QtDBus hands the same one back for later calls
// with that name, so callers ask again instead of keeping it.
QDBusConnection Connection(const std::string& name) {
    if (name.empty()) return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, Q(name));
}

}  // namespace

// The object at the contract's path: every call of the contract's interface
// goes to the dispatcher by the id of its member's name.
class TAutomationBusServer::BusObject final : public QDBusVirtualObject {
public:
    explicit BusObject(IAutomationDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    QString introspect(const QString&) const override { return Q(AutomationIntrospection()); }

    // Checks the message kind, interface, member and signature before anything is dispatched.
    // False tells QtDBus that the message was not handled here; true means that a reply, either a
    // result or an error, has already been sent.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        // D-Bus lets a caller leave out the interface; the member name alone then decides.
        if (!message.interface().isEmpty() && message.interface() != Q(kAutomationInterface)) return false;
        const AutomationMethod* method = AutomationMethodOfId(dispatcher_.GetIDOfName(S(message.member())));
        if (!method) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No method %1").arg(message.member())));
            return true;
        }
        // The signatures must match exactly: a method declared with "s" refuses a call with "ss".
        // This comes before the conversion below, where toString would quietly turn a number into
        // text.
        if (message.signature() != Q(method->inSignature)) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs, QStringLiteral("%1 takes the arguments \"%2\", not \"%3\"")
                                             .arg(Q(method->name), Q(method->inSignature), message.signature())));
            return true;
        }
        std::vector<std::string> arguments;
        for (const QVariant& argument : message.arguments()) arguments.push_back(S(argument.toString()));
        const AutomationOutcome outcome = dispatcher_.Invoke(method->dispId, arguments);
        if (!outcome.succeeded) {
            connection.send(message.createErrorReply(QDBusError::Failed, Q(outcome.error)));
            return true;
        }
        // The boolean result comes first and the out strings follow in order, so two out strings
        // make an answer of three values. TAutomationClient::Call unpacks this layout, so both
        // ends must change together.
        QVariantList answer{QVariant(outcome.result)};
        for (const std::string& text : outcome.outStrings) answer.append(Q(text));
        connection.send(message.createReply(answer));
        return true;
    }

private:
    IAutomationDispatcher& dispatcher_;
};

TAutomationBusServer::TAutomationBusServer(IAutomationDispatcher& dispatcher, std::string connectionName)
    : object_(std::make_unique<BusObject>(dispatcher)), connectionName_(std::move(connectionName)) {}

TAutomationBusServer::~TAutomationBusServer() {
    // A failed Offer leaves nothing registered, so there is nothing to take back. Otherwise the
    // object must leave the bus here, before object_ is destroyed.
    if (!offered_) return;
    QDBusConnection bus = Connection(connectionName_);
    bus.unregisterService(Q(kAutomationBusName));
    bus.unregisterObject(Q(kAutomationObjectPath));
}

std::string TAutomationBusServer::Offer() {
    if (offered_) return {};
    QDBusConnection bus = Connection(connectionName_);
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        return "there is no session bus" + (why.isEmpty() ? std::string() : " (" + S(why) + ")");
    }
    // The object is registered before the name is taken, so a client that sees the name also finds
    // the object. SingleNode limits it to this exact path, without paths below it.
    if (!bus.registerVirtualObject(Q(kAutomationObjectPath), object_.get(), QDBusConnection::SingleNode))
        return std::string("the object path ") + kAutomationObjectPath + " is taken";
    if (!bus.registerService(Q(kAutomationBusName))) {
        bus.unregisterObject(Q(kAutomationObjectPath));
        return std::string("the name ") + kAutomationBusName + " is held by another program";
    }
    offered_ = true;
    return {};
}

TAutomationClient::TAutomationClient(std::string busName) : busName_(std::move(busName)) {}

bool TAutomationClient::IsOffered() {
    QDBusConnection bus = Connection(kClientConnection);
    // The tests run from left to right, so the interface is used only on a live connection. A
    // query that fails yields false.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(Q(busName_)).value();
}

AutomationOutcome TAutomationClient::Call(const std::string& method, const std::vector<std::string>& arguments) {
    AutomationOutcome outcome;
    QDBusConnection bus = Connection(kClientConnection);
    if (!bus.isConnected()) {
        outcome.error = "There is no session bus";
        return outcome;
    }
    // D-Bus member names are case-sensitive, so a known method is sent in the contract's spelling.
    // An unknown one goes out as given and the other side judges it.
    const AutomationMethod* known = FindAutomationMethod(method);
    QDBusMessage call = QDBusMessage::createMethodCall(Q(busName_), Q(kAutomationObjectPath), Q(kAutomationInterface),
                                                       known ? Q(known->name) : Q(method));
    QVariantList values;
    for (const std::string& argument : arguments) values.append(Q(argument));
    call.setArguments(values);
    // Nothing is started to answer: the main program runs, or the call fails.
    call.setAutoStartService(false);
    // The wait runs an event loop, so the caller's own slots can be entered again before this
    // returns.
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        outcome.error = S(reply.errorMessage());
        if (outcome.error.empty()) outcome.error = "The call of " + method + " failed";
        return outcome;
    }
    const QVariantList answer = reply.arguments();
    // The first value must be the boolean that the server puts there; success is recorded only
    // after this check.
    if (answer.isEmpty() || answer.front().typeId() != QMetaType::Bool) {
        outcome.error = "The answer to " + method + " is no boolean";
        return outcome;
    }
    outcome.succeeded = true;
    outcome.result = answer.front().toBool();
    // Starts at 1 because value 0 is the result.
    for (qsizetype i = 1; i < answer.size(); ++i) outcome.outStrings.push_back(S(answer[i].toString()));
    return outcome;
}

}  // namespace vessaro
