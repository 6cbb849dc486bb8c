// Robustness over real Pascal: the unit and include files of the Free Pascal
// sources (Debian package fpc-source-3.2.2) are tokenized and preprocessed
// without a crash or a hang. Messages are expected; only robustness is
// checked. VESSARO_FPC_SOURCE overrides the directory; VESSARO_FPC_SAMPLE=N
// takes every Nth file in name order: by default every 5th, which keeps the
// sanitizer build near half a minute; 1 takes all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "foundation/base/ansi_text.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/parsing/keyword_tables.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"
#include "sourceanalysis/tests/fpc_corpus_support.h"

using namespace vessaro;

namespace {

namespace fs = std::filesystem;

using fpc_corpus::CorpusDirectory;
using fpc_corpus::PascalFiles;
using fpc_corpus::SampleStep;

// The plain lexer's tokens cover the text from its content start to its end,
// one after the other, each at least one character long.
void LexCoveringTheWholeText(const std::string& fileName) {
    IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
    lexer->SetSourceFile(fileName);
    IntfPtr<Iqs_CharacterSource> source = lexer->GetCharacterSource();
    const char* expected = source->GetBuffer() + source->GetContentStart();
    while (TqsDelphiToken* token = lexer->NextToken()) {
        ASSERT_EQ(token->Start(), expected) << fileName;
        ASSERT_GT(token->Length(), 0) << fileName;
        expected += token->Length();
        if (auto* directive = dynamic_cast<TDelphiToken_CompDirective*>(token)) directive->GetArgument();
        token->GetLogicalText();
    }
    ASSERT_EQ(expected, source->GetBuffer() + source->GetLength()) << fileName;
}

void Preprocess(const std::string& fileName, const TStringList& defines) {
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetDefines(&defines);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(fileName);
    IntfPtr<Iqs_CharacterSource> main = lexer->GetCharacterSource();
    while (TqsDelphiToken* token = lexer->NextToken()) token->GetText();
    main->FeedTo(messages.get());
}

TEST(FreePascalCorpus, FilesAreTokenizedAndPreprocessed) {
    const std::string root = CorpusDirectory();
    if (!fs::is_directory(root)) GTEST_SKIP() << root << " is absent (Debian package fpc-source-3.2.2)";
    const std::vector<std::string> files = PascalFiles(root);
    ASSERT_FALSE(files.empty()) << root;

    TStringList defines;
    fpc_corpus::AddCorpusDefines(defines);

    const size_t step = SampleStep();
    const auto started = std::chrono::steady_clock::now();
    size_t done = 0;
    std::uintmax_t bytes = 0;
    for (size_t i = 0; i < files.size(); i += step) {
        ASSERT_NO_FATAL_FAILURE(LexCoveringTheWholeText(files[i]));
        Preprocess(files[i], defines);
        std::error_code ec;
        bytes += fs::file_size(files[i], ec);
        ++done;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::cout << "Free Pascal corpus: " << done << " of " << files.size() << " files, " << bytes / 1024 << " KiB, "
              << seconds.count() << " s\n";
}

}  // namespace
