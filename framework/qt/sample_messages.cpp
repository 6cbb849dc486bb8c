// The sample topic and its messages.

#include "framework/qt/sample_messages.h"

namespace vessaro {

namespace {

// "<topic>\r\n<title>Shapes</titel>..."; each message names what it marks.
constexpr const char* kText =
    "<topic id=\"TShape\">\r\n"
    "<title>TShape</titel>\r\n"
    "<p>A shape draws itself on a canvas; its size is kept in <b>Width</b> and Height.</p>\r\n"
    "<p>Caf\xc3\xa9 shapes are <x>not</x> drawn.</p>\r\n"
    "<seealso>TCanvas<seealso>\r\n"
    "</topic>\r\n";

// One message to place in kText: the first occurrence of marked gives its start, and length says
// how many bytes from there it covers, which may be fewer than marked has.
struct Sample {
    const char* marked;
    int length;
    std::uint8_t kind;
    const char* text;
};

// The second <seealso> is the unclosed one; the CR LF in its search text skips the first, which
// TCanvas follows, and the length 9 leaves the line end out.
const Sample kSamples[] = {
    {"</titel>", 8, kMessageError, "End tag </titel> does not match <title>"},
    {"<seealso>\r\n", 9, kMessageError, "Element <seealso> is not closed"},
    {"<x>", 3, kMessageWarning, "Unknown element <x> is shown as text"},
    {"<b>", 3, kMessageHint, "Consider <c> for the name of a property"},
};

}  // namespace

std::string SampleTopicText() { return kText; }

std::string CorrectedSampleTopicText() {
    std::string text = kText;
    text.replace(text.find("</titel>"), 8, "</title>");
    text.replace(text.find("<seealso>\r\n"), 9, "</seealso>");
    return text;
}

IntfPtr<IqsProcessingMessages> SampleTopicMessages(IntfPtr<IqsSourceInfo> source) {
    const std::string text = kText;
    IntfPtr<IqsProcessingMessages> list(new TqsProcessingMessages);
    for (const Sample& sample : kSamples) {
        // Each marked text must occur in kText, because the loop below indexes the text up to this
        // offset.
        const size_t offset = text.find(sample.marked);
        int line = 0;
        size_t lineStart = 0;
        for (size_t i = 0; i < offset; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        auto message = TqsProcessingMessage::Create(sample.text, static_cast<int>(offset), sample.length, sample.kind);
        message->SetSourceInfo(source);
        message->SetLine(line);
        message->SetColumn(static_cast<std::uint16_t>(offset - lineStart));
        list->Add(message);
    }
    return list;
}

}  // namespace vessaro
