// The members every schema-doc object answers, and names written so that
// the topic file reads back.

#include "output/schemadoctopics/schema_doc_templato_object.h"

#include "foundation/base/errors.h"
#include "output/schemadoctopics/schema_doc_templato_engine.h"

namespace vessaro {

namespace {

// Gives the schema-doc objects their common template members and makes names fit for markup. The
// constructor registers queries that call the virtual getters, so the derived object supplies the
// text. Names and topic ids pass through OutputName and MarkupReady, while descriptions and
// summaries go out unescaped.
constexpr const char* kUnit = "L1Vessaro_TemplatoModel_DBSchemaDoc";

// Only ASCII letters count, whatever the locale; an "&" before any other letter is treated as
// stray.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether "&name;", "&#digits;" or "&#xhex;" starts at text[at].
bool StartsReference(const std::string& text, std::size_t at) {
    // The caller has checked that text[at] is the "&".
    std::size_t i = at + 1;
    bool (*body)(char) = IsNameChar;
    if (i < text.size() && text[i] == '#') {
        ++i;
        body = [](char c) { return c >= '0' && c <= '9'; };
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            ++i;
            body = IsHexDigit;
        }
    } else if (i >= text.size() || !IsNameStart(text[i])) {
        return false;
    }
    // Marks where the body begins, after any "#" or "#x", so that a prefix with no digits behind
    // it is not taken for a reference.
    const std::size_t start = i;
    while (i < text.size() && body(text[i])) ++i;
    // Needs at least one body character and the closing semicolon: in "a & b" the blank after the
    // "&" already rules it out.
    return i > start && i < text.size() && text[i] == ';';
}

// References stay as written; '"', '<' and a stray '&' are escaped.
std::string MarkupReady(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            result += "&quot;";
        else if (c == '<')
            result += "&lt;";
        else if (c == '&' && !StartsReference(text, i))
            result += "&amp;";
        else
            result += c;
    }
    return result;
}

}  // namespace

TQ4R_DBSchemaDocTemplatoObject::TQ4R_DBSchemaDocTemplatoObject() {
    // The getters run when a template asks, long after construction; called directly here, the
    // derived overrides would not be reached yet.
    RegisterTextQuery("Name", [this] { OutputName(GetName()); });
    RegisterTextQuery("Description", [this] { Output(GetDescription()); });
    RegisterTextQuery("Summary", [this] { Output(GetSummary()); });
    RegisterTextQuery("TopicID", [this] { OutputName(GetTopicID()); });
    RegisterBooleanQuery("HasSummary", [this] { return HasSummary(); });
    RegisterBooleanQuery("HasDescription", [this] { return HasDescription(); });
    SortMembers();
}

TQ4R_DBSchemaDoc_TemplatoEngine& TQ4R_DBSchemaDocTemplatoObject::SchemaDocEngine() const {
    // The cast gives null for no engine and for one of another kind, so one assertion covers both.
    auto* engine = dynamic_cast<TQ4R_DBSchemaDoc_TemplatoEngine*>(Engine());
    QS_ASSERT(engine != nullptr, kUnit);
    return *engine;
}

void TQ4R_DBSchemaDocTemplatoObject::OutputName(const std::string& text) const { Output(MarkupReady(text)); }

}  // namespace vessaro
