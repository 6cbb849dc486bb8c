#pragma once
// The base of the objects the schema-doc templates query: every one answers
// "Name", "Description", "Summary", "TopicID", "HasSummary" and
// "HasDescription" for its current item, and nothing without one. "BaseObject"
// answers them for whichever object the innermost enumeration made current.

#include <string>

#include "output/templato/templato_object.h"

namespace vessaro {

class TQ4R_DBSchemaDoc_TemplatoEngine;

class TQ4R_DBSchemaDocTemplatoObject : public TqsTemplatoLanguage_Object {
public:
    TQ4R_DBSchemaDocTemplatoObject();

    virtual std::string GetTopicID() const = 0;
    // Empty here.
    virtual std::string GetName() const { return {}; }
    virtual std::string GetDescription() const { return {}; }
    virtual std::string GetSummary() const { return {}; }
    bool HasSummary() const { return !GetSummary().empty(); }
    bool HasDescription() const { return !GetDescription().empty(); }

    // The schema-doc engine the object is bound to (assertion when it is
    // bound to none or to another kind of engine).
    TQ4R_DBSchemaDoc_TemplatoEngine& SchemaDocEngine() const;

protected:
    // Writes a name or value into the topic: the model holds attribute text
    // as the file spells it, references kept; what would not read back in a
    // double-quoted attribute or in text is escaped.
    void OutputName(const std::string& text) const;
};

// "BaseObject": forwards every query to its current object.
class TQ4R_DBSchemaDocTemplatoObject_BaseWrapper final : public TQ4R_DBSchemaDocTemplatoObject {
public:
    std::string GetTopicID() const override { return current_ ? current_->GetTopicID() : std::string(); }
    std::string GetName() const override { return current_ ? current_->GetName() : std::string(); }
    std::string GetDescription() const override { return current_ ? current_->GetDescription() : std::string(); }
    std::string GetSummary() const override { return current_ ? current_->GetSummary() : std::string(); }

    TQ4R_DBSchemaDocTemplatoObject* GetCurrent() const { return current_; }
    // Not owned; may be nil.
    void SetCurrent(TQ4R_DBSchemaDocTemplatoObject* current) { current_ = current; }

private:
    TQ4R_DBSchemaDocTemplatoObject* current_ = nullptr;
};

// Makes an object current in "BaseObject" and restores the one before on
// every way out of the scope.
class TSchemaDocBaseObjectScope {
public:
    TSchemaDocBaseObjectScope(TQ4R_DBSchemaDocTemplatoObject_BaseWrapper& wrapper,
                              TQ4R_DBSchemaDocTemplatoObject* current)
        : wrapper_(wrapper), previous_(wrapper.GetCurrent()) {
        wrapper.SetCurrent(current);
    }
    ~TSchemaDocBaseObjectScope() { wrapper_.SetCurrent(previous_); }
    TSchemaDocBaseObjectScope(const TSchemaDocBaseObjectScope&) = delete;
    TSchemaDocBaseObjectScope& operator=(const TSchemaDocBaseObjectScope&) = delete;

private:
    TQ4R_DBSchemaDocTemplatoObject_BaseWrapper& wrapper_;
    TQ4R_DBSchemaDocTemplatoObject* previous_;
};

}  // namespace vessaro
