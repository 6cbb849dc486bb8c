// Styles the Qt memo's bytes by the classes of their token codes.

#include "editors/qt/script_lexer.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <Qsci/qsciscintilla.h>

namespace vessaro {

namespace {

// Scintilla keeps styles 32 to 39 for itself.
int StyleNumber(int index) { return index < 32 ? index : index + 8; }

}  // namespace

TScriptLexer::TScriptLexer(TqsSyntaxMemo& memo, IntfPtr<TqsScriptParser> parser, QObject* parent)
    : QsciLexerCustom(parent), memo_(memo), parser_(std::move(parser)), language_(parser_->Script().language) {
    styles_["Default"] = 0;
    names_[0] = "Default";
    int index = 1;
    auto add = [&](const std::string& name) {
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
    return found != names_.end() ? QString::fromStdString(found->second) : QString();
}

int TScriptLexer::StyleOfClass(const std::string& className) const {
    auto found = styles_.find(className);
    return found != styles_.end() ? found->second : 0;
}

void TScriptLexer::ApplyLooks() {
    QFont base(QString::fromStdString(parser_->FontFamily().empty() ? "Monospace" : parser_->FontFamily()),
               parser_->FontSize() > 0 ? parser_->FontSize() : 10);
    base.setStyleHint(QFont::TypeWriter);
    setDefaultFont(base);
    for (const auto& [name, style] : styles_) {
        const ScriptStyle* look = parser_->Script().StyleOf(name);
        QFont font = base;
        font.setBold(look && look->bold);
        font.setItalic(look && look->italic);
        setFont(font, style);
        // Black is the window's text colour, as on the light palette.
        const std::uint32_t rgb = look ? look->colour : 0;
        setColor(rgb != 0 ? QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                               static_cast<int>(rgb & 0xFF))
                      : text_,
                 style);
        setPaper(paper_, style);
    }
    setDefaultPaper(paper_);
    setDefaultColor(text_);
}

void TScriptLexer::SetBaseColours(const QColor& paper, const QColor& text) {
    paper_ = paper;
    text_ = text;
    ApplyLooks();
}

void TScriptLexer::styleText(int start, int end) {
    const std::string text = memo_.GetText();
    end = std::min(end, static_cast<int>(text.size()));
    if (start >= end) return;
    const std::vector<int> codes = parser_->TokenCodes(text);
    startStyling(start);
    int at = start;
    while (at < end) {
        int next = at + 1;
        while (next < end && codes[static_cast<size_t>(next)] == codes[static_cast<size_t>(at)]) ++next;
        setStyling(next - at, StyleOfClass(parser_->Script().ClassOf(codes[static_cast<size_t>(at)])));
        at = next;
    }
}

}  // namespace vessaro
