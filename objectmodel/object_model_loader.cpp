/*
 * Turns one parsed object-model document into live model data. ProcessElement fetches the shared
 * models service, finds or adds the document's namespace, then reads texts, types and associations
 * into it. ReadType and ReadAssoc work through members that ProcessElement sets and a local guard
 * clears, so they may run only beneath it. Types are found or added by name, which lets a document
 * refer to types that have not been declared yet. Missing required attributes raise an Exception,
 * and whatever was read before that stays in the models.
 */
#include "objectmodel/object_model_loader.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "objectmodel/object_models_access.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_ObjectModelLoader";

// Empty is false; otherwise the foundation's text-to-Boolean reading.
bool BooleanAttribute(TSGML_element* element, const char* name) {
    const std::string text = element->GetAttributeValue(name);
    return text.empty() ? false : StrToBoolean(text);
}

}  // namespace

TQ4X_AssocInfo::TQ4X_AssocInfo(bool cascadeDelete, IntfPtr<IQ4X_ObjectType> type, std::string name,
                               std::string multiplicityText, std::uint8_t multiplicity, std::string phrase)
    : cascadeDelete_(cascadeDelete),
      type_(std::move(type)),
      name_(std::move(name)),
      multiplicityText_(std::move(multiplicityText)),
      multiplicity_(multiplicity),
      phrase_(std::move(phrase)) {}

std::uint8_t MultiplicityCode(const std::string& text) {
    const std::string lower = LowerCase(text);
    if (lower == "0..1" || lower == "?") return kMultiplicityZeroOrOne;
    if (lower == "1") return kMultiplicityOne;
    if (lower == "0..*") return kMultiplicityMany;
    if (lower == "1..*") return kMultiplicityOneOrMore;
    // Empty text ends up here as well, so each association end must state its multiplicity. A bare
    // "*" is refused too.
    throw Exception("Unknown/unsupported relation multiplicity: " + text);
}

TQ4XResourceLoader_ObjectModels::TQ4XResourceLoader_ObjectModels() : TQ4XXMLBasedResourceLoader("Q4XObjectModel") {}

void TQ4XResourceLoader_ObjectModels::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    // Runs on return and also when an exception passes. A kept reference would hold the models
    // service beyond the end of the document.
    struct Done {
        TQ4XResourceLoader_ObjectModels& loader;
        ~Done() {
            loader.models_.reset();
            loader.namespace_.reset();
            loader.type_.reset();
        }
    } done{*this};
    models_ = Q4X_GetObjectModels();
    QS_ASSERT(models_, kUnit);
    // The result is checked for null only in ReadAssoc, so a document without Assoc elements never
    // depends on it.
    association_ = Supports<IQ4X_PropertyType_Association>(models_->FindRelationType("Association", true).get());
    const std::string name = element->GetAttributeValue("Namespace");
    if (name.empty()) throw Exception("Namespace for Q4XObjectModel must be provided");
    namespace_ = models_->FindOrAddNamespace(name);
    ReadDoc(element, namespace_.get());
    // Types go in before associations, wherever the elements stand in the document. An association
    // end may still name a type that has not been declared, because ReadAssocEnd adds it.
    element->IterateSubElementsNamed("Type", [&](TSGML_element* type, bool&) { ReadType(type); });
    element->IterateSubElementsNamed("Assoc", [&](TSGML_element* assoc, bool&) { ReadAssoc(assoc); });
}

void TQ4XResourceLoader_ObjectModels::ReadDoc(TSGML_element* element, IQ4X_ObjectModelElement* target) {
    // Texts are set only where their element is present, so a second document for the same
    // namespace or type leaves earlier texts alone unless it brings its own.
    const TSGML_element* doc = element->FindSubElement("Doc", 1);
    if (!doc) return;
    if (const TSGML_element* summary = doc->FindSubElement("Summary", 1))
        target->SetSummary(summary->GetSubElementXMLText());
    if (const TSGML_element* desc = doc->FindSubElement("Desc", 1)) target->SetDescription(desc->GetSubElementXMLText());
}

void TQ4XResourceLoader_ObjectModels::ReadType(TSGML_element* element) {
    const std::string name = element->GetAttributeValue("Name");
    if (name.empty()) throw Exception("Missing name for type in namespace: " + namespace_->GetName());
    // The type may exist already, made when another type or an association end named it; this
    // element then fills it in.
    type_ = namespace_->FindOrAddObjectType(name);
    ReadDoc(element, type_.get());
    // Written for each Type element: without the attribute the flag becomes false, even if it was
    // set before.
    type_->SetIsAbstract(BooleanAttribute(element, "Abstract"));
    if (const TSGML_element* supers = element->FindSubElement("SuperTypes", 1))
        supers->IterateSubElementsNamed("Supertype", [&](TSGML_element* super, bool&) {
            const std::string superName = super->GetAttributeValue("Name");
            if (superName.empty()) throw Exception("Missing Name attribute in supertype specification");
            // Passing true records the link on both types. If the other type also lists it under
            // SubTypes, it is still held once.
            type_->AddSuperType(superName, true);
        });
    if (const TSGML_element* subs = element->FindSubElement("SubTypes", 1))
        subs->IterateSubElementsNamed("Subtype", [&](TSGML_element* sub, bool&) {
            const std::string subName = sub->GetAttributeValue("Name");
            if (subName.empty()) throw Exception("Missing Name attribute in subtype specification");
            type_->AddSubType(subName, true);
        });
    if (const TSGML_element* properties = element->FindSubElement("Properties", 1))
        properties->IterateSubElementsNamed("Property", [&](TSGML_element* property, bool&) {
            const std::string propertyType = property->GetAttributeValue("Type");
            const std::string propertyName = property->GetAttributeValue("Name");
            if (propertyName.empty())
                throw Exception("Missing name for Property for type: " + type_->GetQualifiedName());
            if (propertyType.empty())
                throw Exception("Missing type for Property: " + propertyName + " for type: " +
                                type_->GetQualifiedName());
            const IntfPtr<IQ4X_PropertyType> relationType = models_->FindRelationType(propertyType, true);
            QS_ASSERT(relationType, kUnit);
            const IntfPtr<IQ4X_PropertyType_Attribute> attribute =
                Supports<IQ4X_PropertyType_Attribute>(relationType.get());
            // Relation types share one registry category, so a name that was found may still
            // belong to one that makes no attributes.
            if (!attribute)
                throw Exception("The relation type " + propertyType +
                                " does not make attribute properties (Property: " + propertyName + " for type: " +
                                type_->GetQualifiedName() + ")");
            const IntfPtr<IQ4X_PropertyInfo> info(new TQ4X_PropertyInfo(type_, propertyName));
            attribute->AddProperty(info.get());
        });
    // PrepareDisplayName looks for the display property later, once inherited properties have been
    // gathered.
    if (const TSGML_element* displayName = element->FindSubElement("DisplayName", 1))
        type_->SetDisplayNameProperty(displayName->GetFirstTextData());
    type_.reset();
}

void TQ4XResourceLoader_ObjectModels::ReadAssoc(TSGML_element* element) {
    IntfPtr<IQ4X_AssocInfo> ends[2];
    int count = 0;
    // The first end goes to ends[0] and leaves count at 1, the second goes to ends[1] and makes it
    // 2, which clears goOn. Stopping there keeps a third AssocEnd from writing past the array.
    element->IterateSubElementsNamed("AssocEnd", [&](TSGML_element* end, bool& goOn) {
        ends[count++] = ReadAssocEnd(end);
        goOn = count < 2;
    });
    if (count < 2) throw Exception("Missing AssocEnd in Assoc element.");
    QS_ASSERT(association_, kUnit);
    association_->AddAssociation(ends[0].get(), ends[1].get());
}

IntfPtr<IQ4X_AssocInfo> TQ4XResourceLoader_ObjectModels::ReadAssocEnd(TSGML_element* element) {
    const std::string name = element->GetAttributeValue("Name");
    const std::string typeName = element->GetAttributeValue("ObjectType");
    if (typeName.empty())
        throw Exception("ObjectType attribute is required in assocEnd start-tag. Namespace: " + namespace_->GetName() +
                        (name.empty() ? std::string() : " AssocEnd-Name: " + name));
    // Resolved before the try block because the handler below needs the type for its message.
    const IntfPtr<IQ4X_ObjectType> type = namespace_->FindOrAddQualifiedObjectType(typeName);
    // Adds the end and its type to attribute errors. With M="2" the text "Unknown/unsupported
    // relation multiplicity: 2" follows a line naming the association end and the qualified type.
    try {
        const std::string multiplicity = element->GetAttributeValue("M");
        return IntfPtr<IQ4X_AssocInfo>(new TQ4X_AssocInfo(BooleanAttribute(element, "CascadeDelete"), type, name,
                                                          multiplicity, MultiplicityCode(multiplicity),
                                                          element->GetAttributeValue("Phrase")));
    } catch (const EAbort&) {
        // Passed on as it is; the next handler would turn it into a plain Exception and callers
        // could no longer tell it apart.
        throw;
    } catch (const Exception& e) {
        throw Exception("Problem reading association end named: " + name + " on type: " + type->GetQualifiedName() +
                        "\r\n\r\n" + e.Message());
    }
}

}  // namespace vessaro
