#pragma once
// The environments in which the parser resolves variables and type names:
// the top level (the object models and the caller's external variables) and
// sub-environments that bind local variables over a parent.

#include <string>

#include "objectmodel/ocl/expressions/ocl_expression_interfaces.h"

namespace vessaro {

class IQ4X_ObjectModels;
class IqsSortedInterfaceStrings;

class IQ4X_OCLEnvironment : public virtual IInterface {
public:
    virtual IntfPtr<IQ4X_OCLEnvironment> GetTopLevel() = 0;
    virtual IntfPtr<IInterface> GetContext() = 0;
    virtual IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) = 0;
    // By a path of names: none gives nil, one looks in the namespace with the
    // empty name, two are namespace and type; more are refused.
    virtual IntfPtr<IQ4X_ObjectType> FindObjectType(IOclNameList* names) = 0;
    virtual void AddVariable(IntfPtr<IOclVariableDeclaration> declaration) = 0;
    virtual IntfPtr<IQ4X_OCLEnvironment> CreateSubEnvironment(IntfPtr<IInterface> context) = 0;
};

class IQ4X_OCLTopLevelEnvironment : public virtual IQ4X_OCLEnvironment {
public:
    virtual IntfPtr<IOclExternalVariableDeclarations> GetExternalVariables() = 0;
    virtual void SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations> declarations) = 0;
};

class IQ4X_OCLSubEnvironment : public virtual IQ4X_OCLEnvironment {
public:
    virtual IntfPtr<IQ4X_OCLEnvironment> GetParent() = 0;
    virtual IntfPtr<IOclVariableDeclaration> FindLocalVariable(const std::string& name) = 0;
};

class TQ4X_OCLEnvironment : public TInterfacedObject, public virtual IQ4X_OCLEnvironment {
public:
    IntfPtr<IQ4X_OCLEnvironment> CreateSubEnvironment(IntfPtr<IInterface> context) override;
};

class TQ4X_OCLTopLevelEnvironment final : public TQ4X_OCLEnvironment, public virtual IQ4X_OCLTopLevelEnvironment {
public:
    // The object-models service is required.
    explicit TQ4X_OCLTopLevelEnvironment(IntfPtr<IQ4X_ObjectModels> models);
    IntfPtr<IQ4X_OCLEnvironment> GetTopLevel() override { return IntfPtr<IQ4X_OCLEnvironment>(this); }
    // The external declarations' context, nil without them.
    IntfPtr<IInterface> GetContext() override;
    IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) override;
    IntfPtr<IQ4X_ObjectType> FindObjectType(IOclNameList* names) override;
    // An internal error: the top level binds no variables of its own.
    void AddVariable(IntfPtr<IOclVariableDeclaration> declaration) override;
    IntfPtr<IOclExternalVariableDeclarations> GetExternalVariables() override { return externals_; }
    void SetExternalVariables(IntfPtr<IOclExternalVariableDeclarations> declarations) override {
        externals_ = std::move(declarations);
    }

private:
    IntfPtr<IQ4X_ObjectModels> models_;
    IntfPtr<IOclExternalVariableDeclarations> externals_;
};

class TQ4X_OCLSubEnvironment final : public TQ4X_OCLEnvironment, public virtual IQ4X_OCLSubEnvironment {
public:
    TQ4X_OCLSubEnvironment(IntfPtr<IQ4X_OCLEnvironment> parent, IntfPtr<IInterface> context);
    IntfPtr<IQ4X_OCLEnvironment> GetTopLevel() override { return parent_->GetTopLevel(); }
    IntfPtr<IInterface> GetContext() override { return context_; }
    // A local variable of that name, else the parent's.
    IntfPtr<IOclVariableDeclaration> FindVariable(const std::string& name) override;
    IntfPtr<IQ4X_ObjectType> FindObjectType(IOclNameList* names) override;
    // Stored under its name; a later one of the same name hides it.
    void AddVariable(IntfPtr<IOclVariableDeclaration> declaration) override;
    IntfPtr<IQ4X_OCLEnvironment> GetParent() override { return parent_; }
    IntfPtr<IOclVariableDeclaration> FindLocalVariable(const std::string& name) override;

private:
    IntfPtr<IQ4X_OCLEnvironment> parent_;
    IntfPtr<IqsSortedInterfaceStrings> variables_;
    IntfPtr<IInterface> context_;
};

}  // namespace vessaro
