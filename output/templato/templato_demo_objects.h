#pragma once
// A small engine with demonstration objects, for trying template files from
// the shell and in tests: "Demo" answers the text query "Name" ("Demo"), the
// boolean queries "Yes" and "No" and enumerates "EnumItems" over three
// items; "Item" is the current item of that enumeration, with "Name" ("one",
// "two", "three"), "Index" (1 to 3) and the boolean query "IsEven".

#include <iosfwd>
#include <string>

#include "output/templato/templato_engine.h"
#include "output/templato/templato_object.h"

namespace vessaro {

class TDemoItemObject : public TqsTemplatoLanguage_Object {
public:
    TDemoItemObject();
    // 1 to 3; 0 when no item is current.
    int Current() const { return current_; }
    void SetCurrent(int index) { current_ = index; }

private:
    int current_ = 0;
};

class TDemoObject : public TqsTemplatoLanguage_Object {
public:
    static constexpr int kItemCount = 3;
    explicit TDemoObject(TDemoItemObject& item);

private:
    // Makes each item current in turn and runs the template for it.
    void EnumItems(TqsCompiledTemplate& itemTemplate);

    TDemoItemObject& item_;
};

// Writes the output of templates to a stream, byte for byte.
class TDemoTemplatoEngine : public TqsTemplatoEngine {
public:
    explicit TDemoTemplatoEngine(std::ostream& out);
    ~TDemoTemplatoEngine() override;
    void OutputText(const std::string& text) override;
    std::string ClassName() const override { return "TDemoTemplatoEngine"; }

private:
    std::ostream& out_;
    TDemoItemObject item_;
    TDemoObject demo_;
};

}  // namespace vessaro
