#pragma once
// The base of every object the help-source templates query: a Templato
// object that answers "IsEven", set by the enumerator that fills it.

#include <string>

#include "output/templato/templato_object.h"

namespace vessaro {

class TqsVessaro_TemplatoEngine;

class TqsTemplatoLanguage_Q4RObject : public TqsTemplatoLanguage_Object {
public:
    TqsTemplatoLanguage_Q4RObject();

    virtual std::string ClassName() const { return "TqsTemplatoLanguage_Q4RObject"; }
    virtual bool GetIsEven() const { return isEven_; }
    void SetIsEven(bool isEven) { isEven_ = isEven; }

    // The help-source engine the object is bound to (assertion when it is
    // bound to none or to another kind of engine).
    TqsVessaro_TemplatoEngine& HelpSourceEngine() const;
    // Writes a doc comment's text (TqsVessaro_TemplatoEngine::EmitDocText).
    void OutputDocText(const std::string& text) const;

private:
    bool isEven_ = false;
};

}  // namespace vessaro
