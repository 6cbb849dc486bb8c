#pragma once
// The browser's See-tag commands: the client of the main program's
// automation object (late-bound calls by name, the edit context, the
// arguments a tag leaves out) and the popup commands of the main window's
// lists. The connection to the object is made at the first call and kept;
// the bus itself stands behind IAutomationConnection.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/automation/automation_contract.h"

namespace vessaro {

class TBrowserList;
class TBrowserMainWindowModel;
class TL1OPascalSymbolTable;

inline constexpr const char* kSeeTagMenuCaption = "Insert <See> tag in editor";
inline constexpr const char* kVessaroNotRunningText =
    "Vessaro is not running. Start it and open the document to insert the See tag into.";
// Shown when Vessaro answers that no XML editor took the tag.
inline constexpr const char* kNoXMLEditorText =
    "Open a topic or unit-doc file in Vessaro's XML editor first, then insert the See tag again.";

// A connection to the automation object: calls by method name.
class IAutomationConnection {
public:
    virtual ~IAutomationConnection() = default;
    virtual AutomationOutcome Call(const std::string& method, const std::vector<std::string>& arguments) = 0;
    // Whether a program offers the object now.
    virtual bool IsOffered() = 0;
};

using TAutomationConnectionFactory = std::function<std::unique_ptr<IAutomationConnection>(const std::string& progId)>;

// A late-bound automation object: made by its programmatic id at the first
// call and kept until the wrapper goes.
class TL1AutomationObjectWrapper {
public:
    TL1AutomationObjectWrapper(std::string progId, TAutomationConnectionFactory factory);
    virtual ~TL1AutomationObjectWrapper() = default;

    // Makes the connection when there is none yet; a failure raises.
    bool EnsureObject();
    bool Created() const { return static_cast<bool>(connection_); }
    const std::string& ProgID() const { return progId_; }

protected:
    // Calls the method by name; a failed call raises its reason, or
    // kVessaroNotRunningText when nobody offers the object.
    AutomationOutcome Invoke(const std::string& method, const std::vector<std::string>& arguments);

private:
    std::string progId_;
    TAutomationConnectionFactory factory_;
    std::unique_ptr<IAutomationConnection> connection_;
};

class TQ4R_OA_Application : public TL1AutomationObjectWrapper {
public:
    // table gives the open symbol table (null: none) for the uniqueness of
    // names.
    TQ4R_OA_Application(TAutomationConnectionFactory factory, std::function<TL1OPascalSymbolTable*()> table);

    bool InsertSeeTag(const std::string& unitName, const std::string& className, const std::string& field,
                      const std::string& property, const std::string& method, const std::string& event);
    bool GetEditContext(std::string& unitName, std::string& className);
    void RefreshEditContext();
    bool IsContextUnit(const std::string& name) const;
    bool IsContextClass(const std::string& name) const;
    std::string ClassArgumentFor(const std::string& className) const;

    bool InsertUnitSeeTag(const std::string& unitName);
    bool InsertClassSeeTag(const std::string& unitName, const std::string& className);
    bool InsertSeeRoutineTag(const std::string& unitName, const std::string& routine);
    bool InsertPropertySeeTag(const std::string& className, const std::string& property);
    bool InsertMethodSeeTag(const std::string& className, const std::string& method);
    bool InsertEventSeeTag(const std::string& className, const std::string& event);

    std::string ContextUnit;
    std::string ContextClass;

private:
    bool IsUniqueClassName(const std::string& name) const;
    bool IsUniqueRoutineName(const std::string& name) const;

    std::function<TL1OPascalSymbolTable*()> table_;
};

// The popup item of the eleven lists: the tag of the list's selected item.
class TBrowserSeeTagCommands {
public:
    // currentClass gives the class whose members the Units page shows.
    TBrowserSeeTagCommands(TBrowserMainWindowModel& model, TQ4R_OA_Application& application,
                           std::function<std::string()> currentClass);

    // The lists with the popup item, in the order of the commands.
    std::vector<TBrowserList*> Lists() const;
    // Runs the command of the list; nothing when a text it needs is empty.
    // When Vessaro answers that it inserted nothing, raises kNoXMLEditorText.
    void Execute(TBrowserList& list);

private:
    TBrowserMainWindowModel& model_;
    TQ4R_OA_Application& application_;
    std::function<std::string()> currentClass_;
};

}  // namespace vessaro
