// The automation client's See-tag calls and the popup commands.

#include "browser/see_tags.h"

#include "browser/list_box_routines.h"
#include "browser/main_window_model.h"
#include "browser/navigation.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

// Turns the selected entry of a browser list into a call on an automation object that inserts a
// See tag. The command class picks the call by the list it is given, the application client blanks
// unit or class names that the edit context or symbol table makes needless, and the wrapper
// connects on first use and turns failed calls into exceptions. A false result is different: the
// call went through but inserted nothing, and Execute raises its own exception for it. The edit
// context must be fetched before names are compared with it, so the class, routine and member
// inserts refresh it first.
TL1AutomationObjectWrapper::TL1AutomationObjectWrapper(std::string progId, TAutomationConnectionFactory factory)
    : progId_(std::move(progId)), factory_(std::move(factory)) {}

// Returns true or throws, never false. A missing factory and a factory that yields null end in the
// same exception; connection_ is then still null, so the next call tries again.
bool TL1AutomationObjectWrapper::EnsureObject() {
    if (connection_) return true;
    if (factory_) connection_ = factory_(progId_);
    if (!connection_) throw Exception("Cannot connect to the automation object " + progId_ + ".");
    return true;
}

AutomationOutcome TL1AutomationObjectWrapper::Invoke(const std::string& method,
                                                     const std::vector<std::string>& arguments) {
    EnsureObject();
    AutomationOutcome outcome = connection_->Call(method, arguments);
    if (outcome.succeeded) return outcome;
    // Asked only after a failed call, so a successful one never pays for the check. It comes
    // before the error text is looked at, so the "not running" message wins over whatever reason
    // the call gave.
    if (!connection_->IsOffered()) throw Exception(kVessaroNotRunningText);
    throw Exception(outcome.error.empty() ? "The call of " + method + " failed." : outcome.error);
}

TQ4R_OA_Application::TQ4R_OA_Application(TAutomationConnectionFactory factory,
                                         std::function<TL1OPascalSymbolTable*()> table)
    : TL1AutomationObjectWrapper(kAutomationProgID, std::move(factory)), table_(std::move(table)) {}

bool TQ4R_OA_Application::InsertSeeTag(const std::string& unitName, const std::string& className,
                                       const std::string& field, const std::string& property,
                                       const std::string& method, const std::string& event) {
    // All six positions are sent each time, with empty strings for the parts that do not apply, so
    // a part is known only by its place in this order.
    return Invoke("InsertSeeTag", {unitName, className, field, property, method, event}).result;
}

bool TQ4R_OA_Application::GetEditContext(std::string& unitName, std::string& className) {
    const AutomationOutcome outcome = Invoke("GetEditContext", {unitName, className});
    // The answer comes back as unit first, class second. A shorter answer gives empty names
    // instead of a read past the end, and the caller's old values are replaced either way.
    unitName = outcome.outStrings.size() > 0 ? outcome.outStrings[0] : std::string();
    className = outcome.outStrings.size() > 1 ? outcome.outStrings[1] : std::string();
    TracepaneClient().WriteLine("EditContext: Unit=" + unitName + " Class= " + className);
    return outcome.result;
}

// The result is dropped, since the two names are overwritten whatever it says. A failed call
// throws before that, which leaves the previous context in place.
void TQ4R_OA_Application::RefreshEditContext() { GetEditContext(ContextUnit, ContextClass); }

bool TQ4R_OA_Application::IsContextUnit(const std::string& name) const { return SameText(name, ContextUnit); }

bool TQ4R_OA_Application::IsContextClass(const std::string& name) const { return SameText(name, ContextClass); }

// With ContextClass "TFoo", the argument "TFoo" becomes empty while "TBar" is passed on unchanged.
std::string TQ4R_OA_Application::ClassArgumentFor(const std::string& className) const {
    return IsContextClass(className) ? std::string() : className;
}

bool TQ4R_OA_Application::IsUniqueClassName(const std::string& name) const {
    // The table is asked for at each query rather than kept, as there may be none open. Without
    // one no name counts as unique, and the unit name then stays in the tag.
    TL1OPascalSymbolTable* table = table_ ? table_() : nullptr;
    return table && table->IsUniqueClassName(name);
}

bool TQ4R_OA_Application::IsUniqueRoutineName(const std::string& name) const {
    TL1OPascalSymbolTable* table = table_ ? table_() : nullptr;
    return table && table->IsUniqueRoutineName(name);
}

bool TQ4R_OA_Application::InsertUnitSeeTag(const std::string& unitName) {
    return InsertSeeTag(unitName, "", "", "", "", "");
}

bool TQ4R_OA_Application::InsertClassSeeTag(const std::string& unitName, const std::string& className) {
    RefreshEditContext();
    // Either reason is enough to drop the unit. With the context in "UnitB" and two classes named
    // "TFoo", a tag for the one in "UnitA" keeps its unit, because neither test holds.
    const bool leaveOut = IsContextUnit(unitName) || IsUniqueClassName(className);
    return InsertSeeTag(leaveOut ? std::string() : unitName, className, "", "", "", "");
}

bool TQ4R_OA_Application::InsertSeeRoutineTag(const std::string& unitName, const std::string& routine) {
    EnsureObject();
    RefreshEditContext();
    const bool leaveOut = IsContextUnit(unitName) || IsUniqueRoutineName(routine);
    return Invoke("InsertSeeRoutineTag", {leaveOut ? std::string() : unitName, routine}).result;
}

// Member tags send no unit at all, so the class is the only thing that narrows the member down,
// and it too goes when it is the context class.
bool TQ4R_OA_Application::InsertPropertySeeTag(const std::string& className, const std::string& property) {
    RefreshEditContext();
    return InsertSeeTag("", ClassArgumentFor(className), "", property, "", "");
}

bool TQ4R_OA_Application::InsertMethodSeeTag(const std::string& className, const std::string& method) {
    RefreshEditContext();
    return InsertSeeTag("", ClassArgumentFor(className), "", "", method, "");
}

bool TQ4R_OA_Application::InsertEventSeeTag(const std::string& className, const std::string& event) {
    RefreshEditContext();
    return InsertSeeTag("", ClassArgumentFor(className), "", "", "", event);
}

TBrowserSeeTagCommands::TBrowserSeeTagCommands(TBrowserMainWindowModel& model, TQ4R_OA_Application& application,
                                               std::function<std::string()> currentClass)
    : model_(model), application_(application), currentClass_(std::move(currentClass)) {}

// The pointers lead into the model's own members, so they hold only as long as the model lives.
std::vector<TBrowserList*> TBrowserSeeTagCommands::Lists() const {
    TBrowserMainWindowModel& m = model_;
    return {&m.lstUnits,           &m.lstClassesInUnit, &m.lstRoutinesInUnit, &m.lstPropertiesInClass,
            &m.lstMethodsInClass,  &m.lstEventsInClass, &m.lstAllClasses,     &m.lstAllRoutines,
            &m.lstAllProperties,   &m.lstAllMethods,    &m.lstAllEvents};
}

// Lists are told apart by address, not by content, so the argument must be one of the model's own
// list objects; a copy would match no branch.
void TBrowserSeeTagCommands::Execute(TBrowserList& list) {
    TBrowserMainWindowModel& m = model_;
    const std::string selected = GetSelectedListItemText(list);
    if (selected.empty()) return;
    const std::string unit = GetSelectedListItemText(m.lstUnits);
    const std::string currentClass = currentClass_ ? currentClass_() : std::string();
    bool sent = true;
    bool inserted = false;
    if (&list == &m.lstUnits) {
        inserted = application_.InsertUnitSeeTag(selected);
    } else if (&list == &m.lstClassesInUnit) {
        if (unit.empty()) return;
        inserted = application_.InsertClassSeeTag(unit, selected);
    } else if (&list == &m.lstRoutinesInUnit) {
        if (unit.empty()) return;
        TracepaneClient().WriteLine("RoutineName: " + selected + " unitName: " + unit);
        inserted = application_.InsertSeeRoutineTag(unit, selected);
    } else if (&list == &m.lstPropertiesInClass || &list == &m.lstMethodsInClass || &list == &m.lstEventsInClass) {
        if (unit.empty() || currentClass.empty()) return;
        if (&list == &m.lstPropertiesInClass)
            inserted = application_.InsertPropertySeeTag(currentClass, selected);
        else if (&list == &m.lstMethodsInClass)
            inserted = application_.InsertMethodSeeTag(currentClass, selected);
        else
            inserted = application_.InsertEventSeeTag(currentClass, selected);
    } else if (&list == &m.lstAllClasses) {
        // The table-wide list supplies no unit, so the unit argument goes out empty whichever way
        // the uniqueness test falls.
        inserted = application_.InsertClassSeeTag("", selected);
    } else if (&list == &m.lstAllRoutines) {
        // The entry text carries both owner and routine. An empty owner is still passed on here,
        // whereas the member lists below need both parts.
        inserted = application_.InsertSeeRoutineTag(EntryOwnerPart(selected), EntryMemberPart(selected));
    } else if (&list == &m.lstAllProperties || &list == &m.lstAllMethods || &list == &m.lstAllEvents) {
        const std::string owner = EntryOwnerPart(selected);
        const std::string member = EntryMemberPart(selected);
        if (owner.empty() || member.empty()) return;
        if (&list == &m.lstAllProperties)
            inserted = application_.InsertPropertySeeTag(owner, member);
        else if (&list == &m.lstAllMethods)
            inserted = application_.InsertMethodSeeTag(owner, member);
        else
            inserted = application_.InsertEventSeeTag(owner, member);
    } else {
        sent = false;
    }
    // The flag keeps a list without a command from being reported as a refused insert.
    if (sent && !inserted) throw Exception(kNoXMLEditorText);
}

}  // namespace vessaro
