#pragma once
// The browser's help jumps: the topic of a unit, class, interface, type,
// variable, constant, resource string, member or routine in the help file
// beside the open database, addressed by its context string
// ("IDH_Class_" + class and so on). Symbols that can be checked are looked
// up in the symbol table first; one that is not there gets a message and no
// jump.

#include <string>

#include "foundation/host/help_displayer.h"

namespace vessaro {

class TL1OPascalSymbolTable;

inline constexpr const char* kNoClassHelpText =
    "Sorry, this version of Vessaro doesn't support jumping to another Help file.";
inline constexpr const char* kNoInterfaceHelpText =
    "Sorry, this version of Vessaro doesn't support jumping to another Help file. ";
inline constexpr const char* kNoTypeHelpText =
    "Sorry, this version of Vessaro doesn't support jumping to another Help file. \r\n\r\nA future version will "
    "probably support this.";
inline constexpr const char* kNoVariableHelpText = "Sorry, this variable is not in this help file.";
inline constexpr const char* kNoConstantHelpText = "Sorry, this constant is not in this help file.";
inline constexpr const char* kNoResourceStringHelpText = "Sorry, this resourcestring is not in this help file.";

class TL1HelpDisplayer : public TL1SimpleHelpDisplayer {
public:
    // The table the checks look in (not owned); null when none is open,
    // which makes every checked symbol one that is not there.
    void SetSymbolTable(const TL1OPascalSymbolTable* table) { table_ = table; }
    const TL1OPascalSymbolTable* SymbolTable() const { return table_; }

    // Jumps also for a unit the table lacks.
    void ShowUnit(const std::string& unit);
    void ShowClass(const std::string& name);
    void ShowInterface(const std::string& name);
    void ShowType(const std::string& name);
    void ShowVariable(const std::string& name);
    void ShowConstant(const std::string& name);
    void ShowResourceString(const std::string& name);
    // "IDH_" + owner + "_" + member, whether the owner is a class or not.
    void ShowProperty(bool ownerIsClass, const std::string& owner, const std::string& member);
    void ShowMethod(bool ownerIsClass, const std::string& owner, const std::string& member);
    void ShowEvent(bool ownerIsClass, const std::string& owner, const std::string& member);
    // The routine's topic in the unit when that unit declares it, else in
    // the first unit that does; a message when none does.
    void ShowRoutine(const std::string& unit, const std::string& routine);

private:
    void ShowChecked(bool found, const std::string& context, const char* missingText);

    const TL1OPascalSymbolTable* table_ = nullptr;
};

}  // namespace vessaro
