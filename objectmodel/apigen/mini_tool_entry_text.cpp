// Reads a mini tool's entry text from the action arguments.

#include "objectmodel/apigen/mini_tool_entry_text.h"

#include "framework/actions/actions.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

std::string MiniToolEntryText(IQ4XActionArgs* args) {
    if (!args) return {};
    const IntfPtr<IInterface> item = args->GetA();
    if (!item) return {};
    // For a component the answer found here is final: when its active instance offers no text the
    // result is empty, and the component itself is not tried as a text source.
    if (const IntfPtr<IQ4XComponent> component = Supports<IQ4XComponent>(item.get())) {
        const IntfPtr<IQ4XMiniToolEntryText> text = Supports<IQ4XMiniToolEntryText>(component->GetActiveInstance().get());
        return text ? text->GetText() : std::string();
    }
    // Reached only by an item that is not a component.
    const IntfPtr<IQ4XMiniToolEntryText> text = Supports<IQ4XMiniToolEntryText>(item.get());
    return text ? text->GetText() : std::string();
}

}  // namespace vessaro
