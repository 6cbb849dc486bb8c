// bench-parser [DIRECTORY ...]: lexes, preprocesses and parses every .pas
// and .pp file below the directories (the Free Pascal sources by default)
// into the semantic model, with doc comments and implementation bodies, on
// one core. Prints the lines, the units, the time of the best of three runs
// and the lines per second. Not a test: timings depend on the machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/doc_comment_processor.h"
#include "tools/bench_corpus.h"

using namespace vessaro;
using namespace vessaro::bench;

namespace {

struct Run {
    double seconds = 0;
    int units = 0;
};

Run ParseAll(const std::vector<std::string>& files, const TStringList& defines) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetDefines(&defines);
    settings->SetShowMessages(false);
    settings->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
    Run run;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& fileName : files) {
        settings->SetProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        try {
            if (parser->ParseUnit(fileName, settings)) ++run.units;
        } catch (const Exception&) {
            // A unit cut off in the middle of a body: counted as not parsed.
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> roots(argv + 1, argv + argc);
    if (roots.empty()) roots.push_back("/usr/share/fpcsrc/3.2.2");
    const std::vector<std::string> files = PascalSourceFiles(roots);
    if (files.empty()) {
        std::fprintf(stderr, "bench-parser: no .pas or .pp files found\n");
        return 1;
    }
    long lines = 0;
    for (const std::string& fileName : files) lines += CountLines(fileName);

    TStringList defines;
    for (const char* symbol : {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "ENDIAN_LITTLE"}) defines.Add(symbol);
    Run best;
    for (int i = 0; i < 3; ++i) {
        const Run run = ParseAll(files, defines);
        if (i == 0 || run.seconds < best.seconds) best = run;
    }
    std::printf("%zu files, %ld lines, %d units parsed; best of 3: %.3f s, %.0f lines/s\n", files.size(), lines,
                best.units, best.seconds, static_cast<double>(lines) / best.seconds);
    return 0;
}
