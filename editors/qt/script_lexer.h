#pragma once
// The Qt memo's colouring: a QScintilla custom lexer over a colouring
// script, one Scintilla style per class. It colours the lines Scintilla asks
// for through the parser's line colouring (the codes the memo's commands
// read), each from the state the line before ended in, kept as that line's
// Scintilla line state (the parser's number for it): showing a part of a
// large text colours only that part and the lines above it.

#include <QtCore/QString>
#include <QtGui/QColor>
#include <Qsci/qscilexercustom.h>

#include <map>
#include <string>
#include <vector>

#include "editors/schemas/script_parser.h"

namespace vessaro {

class TScriptLexer : public QsciLexerCustom {
public:
    explicit TScriptLexer(IntfPtr<TqsScriptParser> parser, QObject* parent = nullptr);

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
    // The style of a token code's class, kept once asked.
    int StyleOfCode(int code);

    IntfPtr<TqsScriptParser> parser_;
    std::string language_;
    std::map<std::string, int> styles_;
    std::map<int, std::string> names_;
    std::map<int, int> styleOfCode_;
};

}  // namespace vessaro
