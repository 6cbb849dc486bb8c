// The queries of "Property".

#include "output/helpsource/members/property_object.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_tokenizer.h"
#include "output/helpsource/members/member_symbol_links.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Builds the See element for an accessor: GetCount of a class TList gets Class="TList" and
// Method="GetCount", and an interface owner gets the Interface attribute in place of Class.
std::string AccessorLink(const TOPascal_ClassOrInterface& owner, const std::string& accessor) {
    return std::string(owner.IsClass() ? "<See Class=" : "<See Interface=") + Quoted(owner.Name) +
           " Method=" + Quoted(accessor) + "/>";
}

// Turns a comma-separated list into one See element per name, so IFoo,IBar gives two elements
// joined by a comma and a space. An empty result marks the first name, which gets no separator
// before it.
std::string InterfaceList(const std::string& implementsList) {
    std::string result;
    TqsSimpleStringTokenizer tokens(implementsList, ',');
    while (tokens.HasMoreTokens()) {
        if (!result.empty()) result += ", ";
        result += "<See Interface=" + Quoted(tokens.NextToken()) + ">";
    }
    return result;
}

}  // namespace

TQ4R_TemplatoObject_Property::TQ4R_TemplatoObject_Property() {
    RegisterTextQuery("Specifiers", [this] { Output(GetSpecifiers()); });
    // The brackets are added here, so the parameters Index: Integer come out as [Index: Integer].
    // A property without index parameters writes nothing, not even empty brackets.
    RegisterTextQuery("Parameters", [this] {
        if (property_ && !property_->IndexParameters.empty()) Output("[" + property_->IndexParameters + "]");
    });
    // Writes the element even when the type is unknown, with an empty name in it. A template can
    // ask KnowsType first to avoid that.
    RegisterTextQuery("Type", [this] {
        Output("<See Type=" + Quoted(property_ ? property_->PropertyType : std::string()) + "/>");
    });
    RegisterTextQuery("DefaultValue", [this] {
        if (property_) Output(property_->DefaultValue);
    });
    RegisterBooleanQuery("IsPrivate",
                         [this] { return property_ && property_->Visibility == TOPascal_Visibility::Private; });
    RegisterBooleanQuery("IsProtected",
                         [this] { return property_ && property_->Visibility == TOPascal_Visibility::Protected; });
    // For a property, override means that it redeclares one, as recorded in IsRedeclaration.
    RegisterBooleanQuery("IsOverride", [this] { return property_ && property_->IsRedeclaration; });
    RegisterBooleanQuery("IsReadOnly", [this] { return property_ && property_->IsReadOnly(); });
    RegisterBooleanQuery("HasDefaultValue", [this] { return property_ && !property_->DefaultValue.empty(); });
    // This query and the two after it assert a property, while those above give false or an empty
    // value without one.
    RegisterBooleanQuery("KnowsType", [this] { return !Required().PropertyType.empty(); });
    RegisterBooleanQuery("ImplementsInterfaces", [this] { return Required().ImplementsInterfaces(); });
    // Writes the list as plain text from the model; the version with a See element for each
    // interface is part of Specifiers.
    RegisterTextQuery("ImplementedInterfaces", [this] { Output(Required().ImplementsList); });
    SortMembers();
}

void TQ4R_TemplatoObject_Property::SetProperty(TOPascal_Property* property) {
    property_ = property;
    // The base class has its own pointer to the documented object, which must follow property_
    // whenever that changes, including to null.
    SetDocObject(property);
}

const TOPascal_Property& TQ4R_TemplatoObject_Property::Required() const {
    QS_ASSERT(property_ != nullptr, kUnit);
    return *property_;
}

std::string TQ4R_TemplatoObject_Property::GetName() const { return property_ ? property_->Name : std::string(); }

std::string TQ4R_TemplatoObject_Property::GetUnitName() const {
    // The unit is reached through the owner, so the property, its owner and the owner's unit must
    // all be set.
    QS_ASSERT(property_ && property_->Owner && property_->Owner->GetUnit(), kUnit);
    return property_->Owner->GetUnit()->Name;
}

std::string TQ4R_TemplatoObject_Property::GetTopicID() {
    if (!property_) return "Q4R_Bug in TQ4R_TemplatoObject_Property.GetTopicID";
    // Only a missing property is answered with the fixed text; a property without an owner fails
    // the assertion, because the symbol cannot be built without one.
    QS_ASSERT(property_->Owner != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicID(engine, TMemberSymbolKind::Property, *property_->Owner, property_->Name);
}

std::string TQ4R_TemplatoObject_Property::GetTopicURL() {
    if (!property_) return "Q4R_Bug in TQ4R_TemplatoObject_Property.GetTopicURL";
    QS_ASSERT(property_->Owner != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicURL(engine, TMemberSymbolKind::Property, *property_->Owner, property_->Name);
}

std::string TQ4R_TemplatoObject_Property::ExampleTopicPrefix() const {
    // An owner named TList gives p_TList; without a property or an owner only p_ is left.
    return "p_" + (property_ && property_->Owner ? property_->Owner->Name : std::string());
}

// Collects the specifiers that are present and skips empty ones. A property with index 3, read
// accessor GetX and default 0 gives index 3 read GetX default 0, with the keywords in bold and
// GetX as a See element.
std::string TQ4R_TemplatoObject_Property::GetSpecifiers() const {
    const TOPascal_Property& property = Required();
    QS_ASSERT(property.Owner != nullptr, kUnit);
    const TOPascal_ClassOrInterface& owner = *property.Owner;
    std::string result;
    // Puts a space before each part except the first, so the result has no leading or doubled
    // separator whichever specifiers are missing.
    auto add = [&result](const std::string& part) {
        if (!result.empty()) result += ' ';
        result += part;
    };
    // The order of these tests is the order of the output, so a new specifier belongs at its place
    // in a declaration.
    if (!property.IndexSpecifier.empty()) add("<b>index</b> " + property.IndexSpecifier);
    if (!property.ReadSpecifier.empty()) add("<b>read</b> " + AccessorLink(owner, property.ReadSpecifier));
    if (!property.WriteSpecifier.empty()) add("<b>write</b> " + AccessorLink(owner, property.WriteSpecifier));
    if (!property.StoredSpecifier.empty()) add("<b>stored</b> " + AccessorLink(owner, property.StoredSpecifier));
    if (!property.DefaultValue.empty()) add("<b>default</b> " + property.DefaultValue);
    // Independent of the default value above: the flag alone decides whether the keyword is
    // written.
    if (property.NoDefault) add("<b>nodefault</b>");
    if (property.ImplementsInterfaces()) add("<b>implements</b> " + InterfaceList(property.ImplementsList));
    // The default array property's directive follows the declaration's
    // semicolon: "read GetItem; default;".
    if (property.IsDefaultArrayProperty) result += result.empty() ? "<b>default</b>" : "; <b>default</b>";
    // A default array property with only a read accessor ends in a semicolon and a bold default
    // after the accessor's link; with no specifiers at all the result is the bold default alone,
    // without the semicolon.
    return result;
}

}  // namespace vessaro
