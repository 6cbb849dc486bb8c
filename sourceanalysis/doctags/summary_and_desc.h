#pragma once
// Summary and description from the untagged text of a documentation comment:
// explicit markers ("$" summary, ":" description) and the sentence-end rule.

#include <string>

#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

// The 1-based position after the first sentence's period (moved past end
// tags that follow it, so closing markup stays with the summary), or after
// the text before the first element a paragraph cannot hold (the author's
// own <P>, a list, a table, a note): the summary goes into a paragraph.
// 0 when no sentence ends before the end of the text.
int FindSentenceEnd(const std::string& text);
// An untagged text beginning with "$" becomes the summary, with ":" the
// description, without the marker and after an existing tag's content.
void ApplyExplicitMarkers(TJavaDocTags& tags);
// Turns the untagged text into summary and description: by its marker; into
// the summary when a description exists; into the description when only a
// summary exists; else split at the first sentence end.
void DistributeUntaggedText(TJavaDocTags& tags);
// For unit docs written before summaries were separate: without a summary,
// the description's first sentence becomes the summary (the whole
// description when it has one sentence only).
void SplitDescIntoSummary(TJavaDocTags& tags);

}  // namespace vessaro
