// Styles the Qt memo's bytes by the classes of their token codes.

#include "editors/qt/script_lexer.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <Qsci/qsciscintilla.h>

#include "foundation/qt/readable_colour.h"

namespace vessaro {

namespace {

// Scintilla keeps styles 32 to 39 for itself.
int StyleNumber(int index) { return index < 32 ? index : index + 8; }

}  // namespace

// Gives each class name a style number. Style 0 is the default, and the others are numbered from
// index 1, first the script's own styles and then the classes of its token codes, so a class
// without a look of its own still gets a number. The parser must not be null.
TScriptLexer::TScriptLexer(IntfPtr<TqsScriptParser> parser, QObject* parent)
    : QsciLexerCustom(parent), parser_(std::move(parser)), language_(parser_->Script().language) {
    styles_["Default"] = 0;
    names_[0] = "Default";
    int index = 1;
    auto add = [&](const std::string& name) {
        // A name already known keeps its number. Index 31 stays style 31, 32 becomes 40, and the
        // last one, 119, becomes 127, the highest a signed char can hold. Classes beyond that get
        // style 0 through StyleOfClass.
        if (styles_.count(name) || index >= 120) return;
        styles_[name] = StyleNumber(index);
        names_[StyleNumber(index)] = name;
        ++index;
    };
    for (const ScriptStyle& style : parser_->Script().styles) add(style.name);
    for (const auto& [code, name] : parser_->Script().tokenNameOfCode) add(parser_->Script().ClassOf(code));
    ApplyLooks();
}

const char* TScriptLexer::language() const { return language_.c_str(); }

QString TScriptLexer::description(int style) const {
    auto found = names_.find(style);
    // An empty description tells QScintilla that the style is not in use.
    return found != names_.end() ? QString::fromStdString(found->second) : QString();
}

int TScriptLexer::StyleOfClass(const std::string& className) const {
    auto found = styles_.find(className);
    return found != styles_.end() ? found->second : 0;
}

void TScriptLexer::ApplyLooks() {
    // An empty family falls back to Monospace, and a size of zero or less to 10 points.
    QFont base(QString::fromStdString(parser_->FontFamily().empty() ? "Monospace" : parser_->FontFamily()),
               parser_->FontSize() > 0 ? parser_->FontSize() : 10);
    base.setStyleHint(QFont::TypeWriter);
    setDefaultFont(base);
    for (const auto& [name, style] : styles_) {
        // There may be no look for a name, as for a class known only from the token codes; it then
        // gets the plain font and the base text colour.
        const ScriptStyle* look = parser_->Script().StyleOf(name);
        QFont font = base;
        font.setBold(look && look->bold);
        font.setItalic(look && look->italic);
        setFont(font, style);
        // Black is the window's text colour, as on the light palette; the
        // script's colours are made for white paper, so on a dark one each
        // takes a light variant of its hue.
        const std::uint32_t rgb = look ? look->colour : 0;
        // The colour is packed as red, green, blue from the high byte down: 0x804020 gives 128, 64
        // and 32.
        setColor(rgb != 0 ? ReadableOn(QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                              static_cast<int>(rgb & 0xFF)),
                                       paper_)
                          : text_,
                 style);
        setPaper(paper_, style);
    }
    setDefaultPaper(paper_);
    setDefaultColor(text_);
}

void TScriptLexer::SetBaseColours(const QColor& paper, const QColor& text) {
    // Both colours are stored before ApplyLooks, which reads them for every style.
    paper_ = paper;
    text_ = text;
    ApplyLooks();
}

int TScriptLexer::StyleOfCode(int code) {
    // The class is looked up only when a code is first met; styleText asks for every byte, so
    // later calls cost one map search.
    const auto [found, added] = styleOfCode_.try_emplace(code, 0);
    if (added) found->second = StyleOfClass(parser_->Script().ClassOf(code));
    return found->second;
}

// Scintilla asks from the start of the first line not yet coloured; whole
// lines are coloured, the last one up to its end, each given its styles in
// one call.
void TScriptLexer::styleText(int start, int end) {
    QsciScintilla* control = editor();
    // The editor is null while the lexer is not attached to a control.
    if (!control || start >= end) return;
    const long length = control->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long lineCount = control->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long firstLine = control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    // The end is exclusive, so the last byte to colour is at end - 1; asking for end itself could
    // bring in one more line.
    const long lastLine = control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    // Resumes from the state stored for the line above; the first line starts in state 0, as in
    // ScintillaTextStore::StartState.
    int state = firstLine > 0 ? static_cast<int>(control->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE,
                                                                         static_cast<unsigned long>(firstLine - 1)))
                              : 0;
    // Styling starts at the beginning of the line even if start lies inside it, because the parser
    // works on whole lines. Each SCI_SETSTYLINGEX below then continues where the last one stopped.
    startStyling(control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine)));
    std::vector<char> bytes;
    std::vector<int> codes;
    std::vector<char> styles;
    long lineStart = control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    for (long line = firstLine; line <= lastLine; ++line) {
        const auto which = static_cast<unsigned long>(line);
        // The content ends before the line break, while next lies after it. The last line has no
        // successor, so it runs to the end of the text.
        const long contentEnd = control->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, which);
        const long next =
            line + 1 < lineCount ? control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, which + 1) : length;
        bytes.assign(static_cast<size_t>(contentEnd - lineStart) + 1, '\0');
        control->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, lineStart, contentEnd, bytes.data());
        int endCode = 0;
        state = parser_->LineTokenCodes(std::string_view(bytes.data(), static_cast<size_t>(contentEnd - lineStart)),
                                        state, codes, endCode);
        styles.resize(static_cast<size_t>(next - lineStart));
        for (size_t at = 0; at < codes.size(); ++at) styles[at] = static_cast<char>(StyleOfCode(codes[at]));
        // Bytes beyond the codes, the line break among them, take the style of the end code. For
        // "ab" with CR and LF, two styles come from the codes and two from here. There must never
        // be more codes than bytes in the line, as the loop above writes one style for each.
        std::fill(styles.begin() + static_cast<long>(codes.size()), styles.end(), static_cast<char>(StyleOfCode(endCode)));
        control->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()),
                               styles.data());
        // Stored for each line, so that a later call can begin at the next line without parsing
        // from the top.
        control->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, which, static_cast<long>(state));
        lineStart = next;
    }
}

}  // namespace vessaro
