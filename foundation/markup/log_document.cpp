/*
 * Turns a logger's task tree into markup text by walking it depth first. WriteLogAsDocument writes
 * the document type and the outer element, and WriteTask then writes the root task and calls
 * itself for nested ones, keeping messages and subtasks in their logged order. One writer is
 * passed down the whole walk and collects the text.
 */
#include "foundation/markup/log_document.h"

#include "foundation/logging/standard_logger.h"
#include "foundation/markup/sgml_writer.h"

namespace vessaro {

namespace {

const char* StatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Open: return "Open";
        case TaskStatus::Failed: return "Failed";
        case TaskStatus::Ok: return "Ok";
        case TaskStatus::SubFailed: return "SubFailed";
    }
    // Reached by a value outside the cases above, so the Status attribute still gets a string.
    return "Unknown";
}

const char* ElementName(LogEntryKind kind) {
    switch (kind) {
        case LogEntryKind::Hint: return "Hint";
        case LogEntryKind::UserWarning: return "UserWarning";
        case LogEntryKind::DevWarning: return "DevWarning";
        case LogEntryKind::Bug: return "Bug";
        // Null makes WriteTask leave the entry out; a further kind shows up in the document only
        // once it is named here.
        default: return nullptr;
    }
}

void WriteTask(TqsSGMLWriter& writer, const TqsLogEntry_Task& task) {
    writer.WriteString("\r\n");
    writer.OpenElement("Task", {"Name", task.Text(), "Status", StatusName(task.Status())});
    for (const auto& entry : task.SubEntries()) {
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
