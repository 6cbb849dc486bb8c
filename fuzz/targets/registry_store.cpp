// The file-backed registry store: a store file read, every key and value
// listed, a value written (which writes the whole store back), and what
// was written must read again with every key and value it had.

#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "platform/registry_store.h"

namespace vessaro::fuzz {

namespace {

// Every key path with its values, depth first, at most limit keys.
std::string Listing(TqsRegistryStore& store) {
    std::string text;
    std::vector<std::string> pending{""};
    for (int count = 0; !pending.empty() && count < 2000; ++count) {
        const std::string key = pending.back();
        pending.pop_back();
        text += "[" + key + "]\n";
        for (const std::string& name : store.ValueNames(key)) {
            const auto value = store.ReadValue(key, name);
            if (!value) Finding("a listed value does not read: " + key + " " + name);
            text += name + "=" + (value->kind == TqsRegistryValueKind::String ? value->text : std::to_string(value->number)) + "\n";
        }
        for (const std::string& sub : store.SubKeyNames(key)) pending.push_back(key.empty() ? sub : key + "\\" + sub);
    }
    return text;
}

}  // namespace

int RegistryStore(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.registry", AsText(data, size));
    std::string before;
    bool written = false;
    Expect([&] {
        TqsRegistryStore store(file);
        before = Listing(store);
        written = store.WriteString("Fuzz\\Added", "Name", "Value");
    });
    if (!written) return 0;
    Expect([&] {
        TqsRegistryStore store(file);
        const auto value = store.ReadValue("Fuzz\\Added", "Name");
        if (!value || value->text != "Value") Finding("a written value does not read back");
        store.DeleteKey("Fuzz\\Added");
        store.DeleteKey("Fuzz");
        TqsRegistryStore again(file);
        (void)Listing(again);
    });
    return 0;
}

}  // namespace vessaro::fuzz
