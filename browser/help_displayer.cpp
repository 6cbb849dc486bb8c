// The browser's help jumps.

#include "browser/help_displayer.h"

#include "foundation/host/dialogs.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/library_symbol_table_entries.h"

namespace vessaro {

// Turns a symbol's name into a context string and passes it to ShowTopic, or shows a message when
// the lookup fails. Classes, interfaces, types, variables, constants and resource strings share
// one branch that receives the lookup's result, the context and the text for a miss. Units and
// members jump without a lookup. A routine must first be tied to a unit, because the unit's name
// is part of its context.
void TL1HelpDisplayer::ShowChecked(bool found, const std::string& context, const char* missingText) {
    if (found)
        ShowTopic(context);
    else
        ShowInformation(missingText);
}

void TL1HelpDisplayer::ShowUnit(const std::string& unit) { ShowTopic("IDH_Unit_" + unit); }

void TL1HelpDisplayer::ShowClass(const std::string& name) {
    ShowChecked(table_ && table_->HasClass(name), "IDH_Class_" + name, kNoClassHelpText);
}

void TL1HelpDisplayer::ShowInterface(const std::string& name) {
    ShowChecked(table_ && table_->HasInterface(name), "IDH_Interface_" + name, kNoInterfaceHelpText);
}

void TL1HelpDisplayer::ShowType(const std::string& name) {
    ShowChecked(table_ && table_->HasOtherType(name), "IDH_Type_" + name, kNoTypeHelpText);
}

void TL1HelpDisplayer::ShowVariable(const std::string& name) {
    ShowChecked(table_ && table_->HasVariable(name), "IDH_Var_" + name, kNoVariableHelpText);
}

void TL1HelpDisplayer::ShowConstant(const std::string& name) {
    ShowChecked(table_ && table_->HasConstant(name), "IDH_Const_" + name, kNoConstantHelpText);
}

void TL1HelpDisplayer::ShowResourceString(const std::string& name) {
    ShowChecked(table_ && table_->HasResourceString(name), "IDH_RString_" + name, kNoResourceStringHelpText);
}

void TL1HelpDisplayer::ShowProperty(bool, const std::string& owner, const std::string& member) {
    // The owner's kind does not affect the context, and properties, methods and events share one
    // form: owner TButton and member Caption give IDH_TButton_Caption.
    ShowTopic("IDH_" + owner + "_" + member);
}

void TL1HelpDisplayer::ShowMethod(bool, const std::string& owner, const std::string& member) {
    ShowTopic("IDH_" + owner + "_" + member);
}

void TL1HelpDisplayer::ShowEvent(bool, const std::string& owner, const std::string& member) {
    ShowTopic("IDH_" + owner + "_" + member);
}

void TL1HelpDisplayer::ShowRoutine(const std::string& unit, const std::string& routine) {
    std::string unitName;
    if (table_) {
        const TL1OPascalSymbolTable_Unit* entry = unit.empty() ? nullptr : table_->FindUnit(unit);
        // The given unit wins if it declares the routine. An empty or unknown unit, or one without
        // the routine, falls back to a search by routine name. With no table, the name stays empty
        // and the message below appears.
        unitName = entry && entry->HasRoutine(routine) ? unit : table_->FindUnitOfRoutine(routine);
    }
    if (unitName.empty()) {
        ShowInformation("Couldn't find unit containing the routine: " + routine + " in this help file.");
        return;
    }
    ShowTopic("IDH_" + unitName + "_" + routine);
}

}  // namespace vessaro
