#pragma once
// The pages of an output's topic files made on the build's work threads,
// one topic file a piece, each thread with a builder of its own; pages,
// log, picture requests and saved files come out in the order and with the
// bytes the single builder gives.

#include <functional>
#include <memory>

namespace vessaro {

class IQ4RImageHandler;
class PageHandOver;
class TqsHTMLBuilder;
struct PageMemoUse;
struct THTMLConversion;

// Converts conversion.TopicFiles as main.ConvertTopicFiles does (main is
// prepared, with its page templates loaded). makeBuilder gives one more
// builder prepared like main; it is called on this thread before the work
// starts. The first file and every file whose quiet parse on a work thread
// is refused are converted by main on this thread (a parse with something
// to say stays on the main thread), as is a file whose page ids an earlier
// file took. With one work
// thread, without a page writer or with an image handler that is not the
// build's own, main converts everything itself.
// With a memo, a file the last build converted on a work thread is not
// converted again when it stands as it was and its picture questions get
// the answers they got (the caller judges the rest: memo->previous is nil
// unless the output's digest is the same): its pages, standing as written,
// are told to the build file log as written, and what it asked and added is
// asked and added again. memo->next gets every file converted quietly on a
// work thread (no message logged, no file but itself read for its content)
// and every file kept.
// With handOver (made before, on this thread), the pages are written and
// the files told to the build's log there, and may still be when this
// returns (the caller finishes it); else on one of its own, finished here.
void ConvertTopicFilesInParallel(TqsHTMLBuilder& main, const THTMLConversion& conversion,
                                 IQ4RImageHandler* imageHandler,
                                 const std::function<std::unique_ptr<TqsHTMLBuilder>()>& makeBuilder,
                                 PageMemoUse* memo = nullptr, PageHandOver* handOver = nullptr);

}  // namespace vessaro
