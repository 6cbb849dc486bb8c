/*
 * Answers the demo queries from one shared item object. The queries of Item read its current
 * number, EnumItems on Demo sets that number before each run of the item template, and the engine
 * owns both objects and registers them by name. At number 0 the text queries of Item write nothing
 * and IsEven is false.
 */
#include "output/templato/templato_demo_objects.h"

#include <array>
#include <ostream>

#include "output/templato/template_parts.h"

namespace vessaro {

namespace {

const std::array<const char*, TDemoObject::kItemCount> kItemNames = {"one", "two", "three"};

}  // namespace

TDemoItemObject::TDemoItemObject() {
    RegisterTextQuery("Name", [this] {
        if (current_ > 0) Output(kItemNames[static_cast<std::size_t>(current_ - 1)]);
    });
    RegisterTextQuery("Index", [this] {
        if (current_ > 0) Output(std::to_string(current_));
    });
    RegisterBooleanQuery("IsEven", [this] { return current_ > 0 && current_ % 2 == 0; });
    SortMembers();
}

TDemoObject::TDemoObject(TDemoItemObject& item) : item_(item) {
    RegisterTextQuery("Name", [this] { Output("Demo"); });
    RegisterBooleanQuery("Yes", [] { return true; });
    RegisterBooleanQuery("No", [] { return false; });
    RegisterEnumerator("EnumItems", [this](TqsCompiledTemplate& itemTemplate) { EnumItems(itemTemplate); });
    SortMembers();
}

void TDemoObject::EnumItems(TqsCompiledTemplate& itemTemplate) {
    // Puts the previous item back even when Execute throws. A nested enumeration shares the same
    // item, so without this the outer template would go on with item 3.
    struct TRestore {
        TDemoItemObject& item;
        int previous;
        ~TRestore() { item.SetCurrent(previous); }
    } restore{item_, item_.Current()};
    for (int i = 1; i <= kItemCount; ++i) {
        item_.SetCurrent(i);
        itemTemplate.Execute();
        if (Engine()) Engine()->AfterEnumerationStep();
    }
}

TDemoTemplatoEngine::TDemoTemplatoEngine(std::ostream& out) : out_(out), demo_(item_) {
    RegisterObjectInstance("Demo", &demo_);
    RegisterObjectInstance("Item", &item_);
}

// Drops the templates while item_ and demo_ still exist; the base destructor runs only after these
// members are gone.
TDemoTemplatoEngine::~TDemoTemplatoEngine() { ClearTemplates(); }

void TDemoTemplatoEngine::OutputText(const std::string& text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

}  // namespace vessaro
