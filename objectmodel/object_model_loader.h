/*
 * Declares the loader that feeds object-model documents into the models service, with two small
 * carriers for what it reads. ProcessElement is the entry point, and the private Read methods run
 * beneath it on the namespace and type it has made current. A carrier describes one property or
 * one association end and is handed to a relation type, which does the actual adding to the model.
 */
#pragma once
// The loader of "ObjectModel" resource files (document type
// "Q4XObjectModel", priority 90): each file declares one namespace, its
// object types with supertypes, subtypes, attributes and display-name rule,
// and associations, which may name types of other namespaces.

#include <cstdint>

#include "framework/resources/xml_resource_loader.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TSGML_element;

// Fixed once built: it pairs the owning type with the property name and holds a counted reference
// to the type.
class TQ4X_PropertyInfo final : public TInterfacedObject, public virtual IQ4X_PropertyInfo {
public:
    TQ4X_PropertyInfo(IntfPtr<IQ4X_ObjectType> type, std::string name) : type_(std::move(type)), name_(std::move(name)) {}
    IntfPtr<IQ4X_ObjectType> GetObjectType() override { return type_; }
    std::string GetName() override { return name_; }

private:
    IntfPtr<IQ4X_ObjectType> type_;
    std::string name_;
};

// One end of an association. It keeps the multiplicity both as written and as a code; the
// constructor does not compare the two, so the caller must pass a matching pair.
class TQ4X_AssocInfo final : public TInterfacedObject, public virtual IQ4X_AssocInfo {
public:
    TQ4X_AssocInfo(bool cascadeDelete, IntfPtr<IQ4X_ObjectType> type, std::string name, std::string multiplicityText,
                   std::uint8_t multiplicity, std::string phrase);
    bool GetCascadeDelete() override { return cascadeDelete_; }
    IntfPtr<IQ4X_ObjectType> GetObjectType() override { return type_; }
    std::string GetMultiplicityText() override { return multiplicityText_; }
    std::uint8_t GetMultiplicity() override { return multiplicity_; }
    std::string GetName() override { return name_; }
    std::string GetPhrase() override { return phrase_; }

private:
    bool cascadeDelete_;
    IntfPtr<IQ4X_ObjectType> type_;
    std::string name_;
    std::string multiplicityText_;
    std::uint8_t multiplicity_;
    std::string phrase_;
};

// "0..1" or "?" 0, "1" 1, "0..*" 2, "1..*" 3; anything else raises
// "Unknown/unsupported relation multiplicity: <text>".
std::uint8_t MultiplicityCode(const std::string& text);

class TQ4XResourceLoader_ObjectModels final : public TQ4XXMLBasedResourceLoader,
                                              public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 90;

    TQ4XResourceLoader_ObjectModels();
    std::int32_t GetPriority() override { return kPriority; }
    void ProcessElement(TSGML_element* element) override;

private:
    void ReadDoc(TSGML_element* element, IQ4X_ObjectModelElement* target);
    void ReadType(TSGML_element* element);
    void ReadAssoc(TSGML_element* element);
    IntfPtr<IQ4X_AssocInfo> ReadAssocEnd(TSGML_element* element);

    IntfPtr<IQ4X_ObjectModels> models_;
    IntfPtr<IQ4X_ObjectModelNamespace> namespace_;
    // Set only while ReadType handles its element. If that throws, the guard in ProcessElement
    // clears it.
    IntfPtr<IQ4X_ObjectType> type_;
    // Looked up again for each document, before any association is read.
    IntfPtr<IQ4X_PropertyType_Association> association_;
};

}  // namespace vessaro
