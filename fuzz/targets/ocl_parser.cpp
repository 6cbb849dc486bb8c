// The OCL parser over an expression, with the standard functions, a small
// model (Shop::Product with a name, a price and a maker, two instances) and
// the variable x, a product; what parses is evaluated too.

#include <string>

#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_model_loader.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/objectmodel_registration.h"
#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"
#include "objectmodel/ocl/parser/ocl_parser.h"

namespace vessaro::fuzz {

namespace {

// Parses the input as an OCL expression and evaluates it against a small fixed model. The model
// and the parser are built on the first call and shared by all later inputs. TProductVariable is
// both the declaration of x and the lookup that finds it, and it draws type and value from the
// same product, so the two agree.
class TProductVariable final : public TInterfacedObject,
                               public virtual IOclVariableDeclaration,
                               public virtual IOclExternalVariableDeclarations {
public:
    explicit TProductVariable(IntfPtr<IQ4X_Object> product) : product_(std::move(product)) {}
    std::string GetName() override { return "x"; }
    IntfPtr<IOCLType> GetType() override { return Supports<IOCLType>(product_->GetObjectType().get()); }
    IntfPtr<IOCLValue> GetValue() override { return Supports<IOCLValue>(product_.get()); }
    IntfPtr<IInterface> GetContext() override { return nullptr; }
    IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) override {
        // The name must match exactly, so X is not found. A match returns this same object under a
        // new counted reference.
        return name == "x" ? IntfPtr<IOclVariableDeclaration>(this) : nullptr;
    }

private:
    IntfPtr<IQ4X_Object> product_;
};

// The registry, the model and the parser, made once for the process and
// kept to its end.
IQ4X_OCLParser& Parser() {
    // The lambda runs once, on the first call. The IntfPtr it allocates is never deleted, so the
    // parser is not released while the process's statics are torn down.
    static const IntfPtr<IQ4X_OCLParser>* parser = [] {
        static const IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
        RegisterObjectModelComponents(*factory);
        // The components are registered before the application is created from the factory, and
        // the models are fetched only after that.
        CreateQ4XApplication(*factory);
        const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
        const IntfPtr<IQ4X_ObjectModelNamespace> shop = models->FindOrAddNamespace("Shop");
        const IntfPtr<IQ4X_ObjectType> product = shop->FindOrAddObjectType("Product");
        const IntfPtr<IQ4X_ObjectType> maker = shop->FindOrAddObjectType("Maker");
        // Each entry is split at its colon: "Price:Integer" has it at 5, giving the property name
        // Price and the type name Integer, under which the relation type is looked up.
        for (const char* attribute : {"Name:String", "Price:Integer", "Sold:Boolean"}) {
            const std::string text = attribute;
            const size_t colon = text.find(':');
            const IntfPtr<IQ4X_PropertyType_Attribute> type =
                Supports<IQ4X_PropertyType_Attribute>(models->FindRelationType(text.substr(colon + 1), true).get());
            const IntfPtr<IQ4X_PropertyInfo> info(new TQ4X_PropertyInfo(product, text.substr(0, colon)));
            type->AddProperty(info.get());
        }
        // The two ends describe one association from both sides: a product has at most one Maker,
        // a maker any number of Products. Each end passes its multiplicity as text and as a code,
        // and the two must agree.
        const IntfPtr<IQ4X_AssocInfo> end(new TQ4X_AssocInfo(false, product, "Maker", "0..1",
                                                             MultiplicityCode("0..1"), ""));
        const IntfPtr<IQ4X_AssocInfo> back(new TQ4X_AssocInfo(false, maker, "Products", "0..*",
                                                              MultiplicityCode("0..*"), ""));
        Supports<IQ4X_PropertyType_Association>(models->FindRelationType("Association", true).get())
            ->AddAssociation(end.get(), back.get());
        // Comes after all types, properties and the association are in place, and before the first
        // instance is made.
        models->CompleteModels();
        // This instance gets no name and only the chair below becomes x, so the model holds a
        // product besides the variable's.
        product->CreateInstance();
        const IntfPtr<IQ4X_Object> chair = product->CreateInstance();
        Supports<IQ4X_Property_String>(product->FindProperty("Name", true).get())->SetAsString(chair.get(), "Chair");
        const auto* made = new IntfPtr<IQ4X_OCLParser>(CreateOCLParser(models));
        (*made)->SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations>(new TProductVariable(chair)));
        return made;
    }();
    return **parser;
}

}  // namespace

int OCLParser(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    IQ4X_OCLParser& parser = Parser();
    Expect([&] {
        const IntfPtr<IOCLExpression> expression = parser.ParseExpression(std::string(AsText(data, size)));
        if (!expression || !expression->GetType()) Finding("a parse without an expression or type");
        // No context is passed; x gets its value through the external variables set on the parser.
        const IntfPtr<IOCLValue> value = expression->Evaluate(nullptr);
        if (!value) Finding("an evaluation without a value");
        // The text is dropped; the call is there to run the value's conversion too.
        value->AsString();
    });
    return 0;
}

}  // namespace vessaro::fuzz
