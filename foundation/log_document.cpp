/*
 * Turns the logger's tree of tasks into one SGML text. WriteLogAsDocument writes the document type
 * and the outer element, then hands the root task to WriteTask, which calls itself for nested
 * tasks and so keeps the entries in their logged order.
 */
#include "foundation/log_document.h"

#include "foundation/sgml_writer.h"
#include "foundation/standard_logger.h"

namespace vessaro {

namespace {

const char* StatusName(TqsTaskStatus status) {
    switch (status) {
        case TqsTaskStatus::Open: return "Open";
        case TqsTaskStatus::Failed: return "Failed";
        case TqsTaskStatus::Ok: return "Ok";
        case TqsTaskStatus::SubFailed: return "SubFailed";
    }
    return "Unknown";
}

const char* ElementName(TqsLogEntryKind kind) {
    switch (kind) {
        case TqsLogEntryKind::Hint: return "Hint";
        case TqsLogEntryKind::UserWarning: return "UserWarning";
        case TqsLogEntryKind::DevWarning: return "DevWarning";
        case TqsLogEntryKind::Bug: return "Bug";
        // Kinds without an element of their own give nullptr, which makes WriteTask leave the
        // entry out.
        default: return nullptr;
    }
}

void WriteTask(TqsSGMLWriter& writer, const TqsLogEntry_Task& task) {
    writer.WriteString("\r\n");
    writer.OpenElement("Task", {"Name", task.Text(), "Status", StatusName(task.Status())});
    for (const auto& entry : task.SubEntries()) {
        // Tasks are recognised by their class before the kind is looked at, because they need
        // their own name, status and children written rather than a plain text element.
        if (const auto* subTask = dynamic_cast<const TqsLogEntry_Task*>(entry.get())) {
            WriteTask(writer, *subTask);
        } else if (const char* name = ElementName(entry->Kind())) {
            writer.WriteStartTag(name);
            writer.WriteText(entry->Text());
            writer.WriteEndTag(name);
            writer.WriteString("\r\n");
        }
    }
    writer.CloseElement("Task");
}

}  // namespace

std::string WriteLogAsDocument(const TqsStandardLogger& logger) {
    TqsSGMLWriter writer;
    writer.WriteDocType("QSLog");
    writer.OpenElementInline("QSLog");
    WriteTask(writer, logger.Root());
    writer.CloseElementInline("QSLog");
    return writer.GetText();
}

}  // namespace vessaro
