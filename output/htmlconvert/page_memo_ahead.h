#pragma once
// Reading the last build's page memo on a thread of its own: from an earlier
// step of the build on (the steps between go on meanwhile), or from the page
// step's start, while that step makes its builder and digests.

#include <memory>
#include <optional>
#include <string>

#include "output/htmlconvert/page_memo.h"

namespace vessaro {

struct PageMemoRead {
    std::optional<PageMemo> memo;  // none when the file cannot be read or holds no memo
    bool ofThisForm = false;       // its text starts as a memo of this form does
};

// Starts reading memoFile on a kept thread, for the page step to find read
// (a read started before goes). Nothing with one work thread.
void StartReadingPageMemoAhead(const std::string& memoFile);
// Lets a read started ahead go (the page step reads no memo).
void DropPageMemoReadAhead();

// The page step's read of memoFile: the read started ahead of that file,
// or one started now (on a kept thread; with one work thread, here). What
// its file and text say is told to no build file log.
class PageMemoReading {
public:
    explicit PageMemoReading(const std::string& memoFile);
    ~PageMemoReading();
    PageMemoReading(const PageMemoReading&) = delete;
    PageMemoReading& operator=(const PageMemoReading&) = delete;

    // Waits for the read. A read ahead of a file that changed since (its
    // stamp) is made again here. A failure other than the file's or the
    // memo's (memory run out) is thrown.
    PageMemoRead Take();

    struct Reading;

private:
    std::unique_ptr<Reading> reading_;
};

}  // namespace vessaro
