// The OCL tokenizer over an expression (first byte even) or a UTF-16 file
// (first byte odd; the rest is the file): every token is read whole, and
// each starts after the one before it.

#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"

namespace vessaro::fuzz {

int OCLLexer(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    const std::string_view rest = AsText(data + 1, size - 1);
    const bool file = (data[0] & 1) != 0;
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    Expect([&] {
        if (file)
            tokenizer->LoadFromFile(WriteScratchFile("input.ocl", rest));
        else
            tokenizer->SetText(std::string(rest));
        std::int32_t previous = -1;
        while (TQ4X_OCLToken* token = tokenizer->NextToken()) {
            if (token->GetOffset() <= previous) Finding("a token does not start after the one before it");
            previous = token->GetOffset();
            if (token->GetText().empty() && token->GetKind() != kOCLStringToken && token->GetKind() != kOCLCommentToken)
                Finding("a token without text");
        }
    });
    return 0;
}

}  // namespace vessaro::fuzz
