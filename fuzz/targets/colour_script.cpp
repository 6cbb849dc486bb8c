// The colouring-script compiler over a script; a script that compiles then
// colours its own text, giving one code per byte.

#include <string>

#include "editors/schemas/script_compiler.h"
#include "editors/schemas/script_engine.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int ColouringScript(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string text(AsText(data, size));
    Expect([&] {
        const vessaro::ColourScript script = CompileColourScript(text);
        if (ColourText(script, text).size() != text.size()) Finding("the codes do not cover the text byte for byte");
    });
    return 0;
}

}  // namespace vessaro::fuzz
