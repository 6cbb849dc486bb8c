// Keyword files: read into their records; what reads is written again in
// padded blocks, and that file must read back to the same records.

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/keywords/file_size_calculator.h"
#include "output/keywords/keyword_file_reader.h"
#include "output/keywords/padded_block_file.h"

namespace vessaro::fuzz {

namespace {

// Reads the input as a keyword file, writes its records to a second file and compares the two
// lists. Records are compared by their Record() value and by position, so a lost, added or swapped
// one makes a difference. Writing takes two passes, because the generator wants the total size
// when it is opened.
bool SameRecords(const std::vector<TqsDelphiHelpKeyword>& a, const std::vector<TqsDelphiHelpKeyword>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Record() != b[i].Record()) return false;
    return true;
}

}  // namespace

int KeywordFile(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.KWF", AsText(data, size));
    std::vector<TqsDelphiHelpKeyword> records;
    bool read = false;
    Expect([&] {
        records = ReadKeywordFile(file);
        read = true;
    });
    // Tests the flag and not the list: a file that reads to no records is still written and read
    // again.
    if (!read) return 0;
    const std::string again = ScratchDirectory() + "/again.KWF";
    Expect([&] {
        TL1FileSizeCalculator calculator;
        calculator.BeginCalculation(TqsDelphiHelpKeywords::kBlockSize);
        for (const TqsDelphiHelpKeyword& record : records)
            calculator.AddRecord(static_cast<std::int32_t>(record.Record().size()));
        // The total fits only if the calculator got the same block size and the same records, in
        // the same order, as are written here.
        TL1FileGenerator_PaddedBlocks written(again, TqsDelphiHelpKeywords::kBlockSize, calculator.TotalSize());
        for (const TqsDelphiHelpKeyword& record : records) written.WriteRecord(record.Record());
        written.Close();
        if (!SameRecords(ReadKeywordFile(again), records)) Finding("written records do not read back");
    });
    return 0;
}

}  // namespace vessaro::fuzz
