#pragma once
// Reading a See element of help source into the symbol it points at, with
// the text its link shows.

#include <memory>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TSGML_element;
class TqsSymbolName;

class IqsSeeTagToSymbolTranslator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{544AB341-499E-11D3-963E-000000000000}");
    // Sets the symbol's kind and names and its link text (LinkText).
    virtual void Translate(const TSGML_element* element, TqsSymbolName* symbol) = 0;
};

class IqsSeeTagToSymbolTranslatorWithSymbol : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{11584A39-23A4-4846-8BAE-D9A098E24333}");
    virtual TqsSymbolName* GetSymbol() = 0;
    // Translate into the translator's own symbol.
    virtual void TranslateElement(const TSGML_element* element) = 0;
};

class TqsSeeTagToSymbolTranslator : public TInterfacedObject, public IqsSeeTagToSymbolTranslator {
public:
    // The first rule that applies: a property, method or event (of the
    // Interface when one is given, else of the Class, else of the owner
    // written before the first "." of the member, else of no owner); then a
    // class, routine, type (unresolved), interface, variable, constant, and
    // last a unit. A See naming nothing leaves the symbol as it was. The
    // link text is the Text attribute, else the attribute that named the
    // symbol. Both arguments are required (assertion).
    void Translate(const TSGML_element* element, TqsSymbolName* symbol) override;

    // The attribute texts of the last element read; a member written as
    // "Owner.Member" makes Owner the class and interface text.
    std::string UnitText, ClassText, InterfaceText, PropertyText, MethodText, EventText, RoutineText, TypeText,
        VarText, ConstText, Text;
    // Whether the last element read named a symbol (one naming nothing
    // leaves the symbol as it was).
    bool NamesSomething() const {
        return !PropertyText.empty() || !MethodText.empty() || !EventText.empty() || !ClassText.empty() ||
               !RoutineText.empty() || !TypeText.empty() || !InterfaceText.empty() || !VarText.empty() ||
               !ConstText.empty() || !UnitText.empty();
    }

private:
    void ReadAttributes(const TSGML_element& element);
    void SetMember(TqsSymbolName& symbol, int classKind, int interfaceKind, const std::string& member);
    std::string DisplayTextFor(const TqsSymbolName& symbol) const;
};

class TqsSeeTagToSymbolTranslatorWithSymbol : public TqsSeeTagToSymbolTranslator,
                                              public IqsSeeTagToSymbolTranslatorWithSymbol {
public:
    TqsSeeTagToSymbolTranslatorWithSymbol();
    ~TqsSeeTagToSymbolTranslatorWithSymbol() override;

    TqsSymbolName* GetSymbol() override { return symbol_.get(); }
    void TranslateElement(const TSGML_element* element) override { Translate(element, symbol_.get()); }

private:
    std::unique_ptr<TqsSymbolName> symbol_;
};

}  // namespace vessaro
