/*
 * Gives the parts of a parsing task their default behaviour. Operations that a concrete part has
 * to provide raise a class-not-complete error here, and the rest build on them: the total adds up
 * three virtual counts, and ShowErrors looks up the holder through the task before it goes on to
 * the virtual ShowMessages. A part finds its siblings through its task, so SetTask has to come
 * first.
 */
#include "output/parsingkit/parsing_parts.h"

#include "foundation/base/errors.h"
#include "foundation/files/files.h"
#include "output/parsingkit/parsing_task.h"

namespace vessaro {

void TqsParsingTask_PartObject::Prepare() {
    if (task_ && task_->IsFirstRun()) PrepareFirstRun();
    PrepareRun();
}

void TqsParsingTask_PartObject::UpdateLexemesShortCut() { RaiseClassNotComplete(ClassName(), "UpdateLexemesShortCut"); }

void TqsAbstractLexer::LexFile(const std::string& fileName) { LexText(LoadStringFromFile(fileName)); }

void TqsAbstractMessageHolder::Add(std::uint8_t, std::int32_t, std::int32_t, const std::string&) {
    RaiseClassNotComplete("TqsAbstractMessageHolder", "Add");
}

int TqsAbstractMessageHolder::GetMessageCount(std::uint8_t) const {
    RaiseClassNotComplete("TqsAbstractMessageHolder", "GetMessageCount");
}

int TqsAbstractMessageHolder::TotalCount() const {
    return GetMessageCount(kParsingMessageError) + GetMessageCount(kParsingMessageWarning) +
           GetMessageCount(kParsingMessageHint);
}

std::vector<TqsParsingMessage> TqsAbstractMessageHolder::GetSortedMessages(ParsingMessageKinds) const {
    RaiseClassNotComplete("TqsAbstractMessageHolder", "GetSortedMessages");
}

// Without a task or a holder the result is 0 and nothing is shown.
int TqsAbstractMessageViewer::ShowErrors(const std::string& caption) {
    const TqsAbstractMessageHolder* holder = task_ ? task_->MessageHolder() : nullptr;
    if (!holder || holder->TotalCount() == 0) return 0;
    return ShowMessages(kAllParsingMessageKinds, caption);
}

int TqsAbstractMessageViewer::ShowMessages(ParsingMessageKinds, const std::string&) {
    RaiseClassNotComplete("TqsAbstractMessageViewer", "ShowMessages");
}

}  // namespace vessaro
