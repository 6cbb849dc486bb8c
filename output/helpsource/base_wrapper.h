#pragma once
// "BaseObject": the object through which templates reach whatever
// declaration is current. It answers the queries of a documented
// declaration by asking its current object; without one a text query
// writes nothing, a boolean query answers false and an enumerator runs
// nothing.

#include <string>

#include "output/helpsource/q4r_object.h"

namespace vessaro {

class TQ4R_TemplatoObject_Base;

class TQ4R_TemplatoObject_BaseWrapper : public TqsTemplatoLanguage_Q4RObject {
public:
    TQ4R_TemplatoObject_BaseWrapper();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_BaseWrapper"; }

    // The current object's flag; false without one.
    bool GetIsEven() const override;
    TQ4R_TemplatoObject_Base* GetCurrent() const { return current_; }
    // Not owned; may be nil.
    void SetCurrent(TQ4R_TemplatoObject_Base* current) { current_ = current; }

private:
    TQ4R_TemplatoObject_Base* current_ = nullptr;
};

// Makes an object current in "BaseObject" and restores the one before on
// every way out of the scope.
class TBaseObjectScope {
public:
    TBaseObjectScope(TQ4R_TemplatoObject_BaseWrapper& wrapper, TQ4R_TemplatoObject_Base* current)
        : wrapper_(wrapper), previous_(wrapper.GetCurrent()) {
        wrapper.SetCurrent(current);
    }
    ~TBaseObjectScope() { wrapper_.SetCurrent(previous_); }
    TBaseObjectScope(const TBaseObjectScope&) = delete;
    TBaseObjectScope& operator=(const TBaseObjectScope&) = delete;

private:
    TQ4R_TemplatoObject_BaseWrapper& wrapper_;
    TQ4R_TemplatoObject_Base* previous_;
};

}  // namespace vessaro
