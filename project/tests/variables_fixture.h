/*
 * Builds the component registry by hand, so that build variables can be tested without a package.
 * Declare puts the given instances into the component factory, creates the registry from it and
 * attaches a variable info to each component. Initialized then creates the variables for a list of
 * outputs. Declare has to come first, since it creates the registry, and TearDown drops it so that
 * the next test starts without one.
 */
#pragma once
// A registry whose "BuildProcess/Variables" holds the declarations a test
// gives, with value factories and objects that count how often they are
// freed; two fake outputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_strings.h"
#include "project/build_variable_info.h"
#include "project/build_variables.h"
#include "project/tests/build_fakes.h"

namespace vessaro::testing_support {

// An object that counts how often it is freed.
class TTrackedObject final : public TObject {
public:
    // The counter belongs to the test and is held by reference, so it must outlive each tracked
    // object.
    explicit TTrackedObject(int& freed) : freed_(freed) {}
    ~TTrackedObject() override { ++freed_; }

private:
    int& freed_;
};

class TObjectFactory final : public TInterfacedObject, public IQ4RBuildVariableObjectFactory {
public:
    explicit TObjectFactory(int& freed) : freed_(freed) {}
    // Hands out a raw pointer and keeps none, so freeing is up to the receiver. A test can compare
    // created with the freed count to find a leak or a double free.
    TObject* CreateObject() override {
        ++created;
        return new TTrackedObject(freed_);
    }
    int created = 0;

private:
    int& freed_;
};

class TInterfaceFactory final : public TInterfacedObject, public IQ4RBuildVariableInterfaceFactory {
public:
    void CreateValue(IntfPtr<IInterface>& value) override { value = IntfPtr<IInterface>(new TQ4XStrings); }
};

// E is the exception type to raise and must accept a text. Implementing both interfaces lets one
// class make object and interface variables fail.
template <class E>
class TRaisingFactory final : public TInterfacedObject,
                              public IQ4RBuildVariableObjectFactory,
                              public IQ4RBuildVariableInterfaceFactory {
public:
    TObject* CreateObject() override { throw E("disk full"); }
    void CreateValue(IntfPtr<IInterface>&) override { throw E("disk full"); }
};

struct Declaration {
    std::string name;
    std::uint8_t type;
    std::uint8_t scope;
    bool hasFactory = false;
    bool release = false;
    IntfPtr<IInterface> instance = nullptr;  // registered in the factory when set
};

class VariablesFixture : public ::testing::Test {
protected:
    void TearDown() override { TheComponentRegistry() = nullptr; }

    // Registers the instances, makes the registry and attaches the declarations.
    void Declare(const std::vector<Declaration>& declarations) {
        for (const Declaration& d : declarations)
            if (d.instance) factory->RegisterInstanceWithInfo("BuildProcess/Variables", d.name, d.instance, "", "", nullptr);
        CreateQ4XApplication(*factory);
        const IntfPtr<IQ4XComponentCategory> category =
            TheComponentRegistry()->FindOrAddCategory("BuildProcess/Variables");
        for (const Declaration& d : declarations) {
            // A declaration with an instance picks up the component that came from the factory.
            // The others, or one not found, get a new component without a factory.
            IntfPtr<IQ4XComponent> component = d.instance ? category->FindComponent(d.name) : nullptr;
            // Names may repeat here: a second declaration is a second component.
            if (!component) component = category->AddComponent(d.name, nullptr);
            component->SetInfo(IntfPtr<IInterface>(
                new TQ4RBuildVariableInfo(d.hasFactory, d.type, "", d.scope, d.release)));
        }
    }
    IntfPtr<TQ4RBuildProcess_Variables> Initialized(const std::vector<IntfPtr<IQ4ROutput>>& outputs) {
        IntfPtr<TQ4RBuildProcess_Variables> variables(new TQ4RBuildProcess_Variables);
        const IntfPtr<TFakeOutputs> list(new TFakeOutputs(outputs));
        variables->InitializeVariables(list.get());
        return variables;
    }

    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4ROutput> help{new TFakeOutput("Help", 1)};
    IntfPtr<IQ4ROutput> web{new TFakeOutput("Web", 2)};
};

}  // namespace vessaro::testing_support
