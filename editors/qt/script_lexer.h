#pragma once
// The Qt memo's colouring: a QScintilla custom lexer over a colouring
// script. Styles come from the token codes the memo's parser gives its text
// (the same codes FindTagAroundPosition reads), one Scintilla style per class.

#include <QtCore/QString>
#include <QtGui/QColor>
#include <Qsci/qscilexercustom.h>

#include <map>
#include <string>

#include "editors/memo/syntax_memo.h"
#include "editors/schemas/script_parser.h"

namespace vessaro {

class TScriptLexer : public QsciLexerCustom {
public:
    TScriptLexer(TqsSyntaxMemo& memo, IntfPtr<TqsScriptParser> parser, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The Scintilla style of a class; 0 ("Default") for a class without one.
    int StyleOfClass(const std::string& className) const;
    // Takes the script's looks (after the options dialog changed them).
    void ApplyLooks();
    // The paper under every style and the text colour of the styles the
    // script gives none or black: the window palette's base and text.
    void SetBaseColours(const QColor& paper, const QColor& text);

private:
    QColor paper_{Qt::white};
    QColor text_{Qt::black};
    TqsSyntaxMemo& memo_;
    IntfPtr<TqsScriptParser> parser_;
    std::string language_;
    std::map<std::string, int> styles_;
    std::map<int, std::string> names_;
};

}  // namespace vessaro
