#pragma once
// The colouring options dialog: the font of a parser's memos, and the
// colour, bold and italic of each class. OK writes them into the parser,
// where they last for the run.

#include <QtWidgets/QDialog>

#include "editors/schemas/script_parser.h"

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace vessaro {

class TParserOptionsDialog : public QDialog {
public:
    explicit TParserOptionsDialog(TqsScriptParser& parser, QWidget* parent = nullptr);

    QListWidget* Classes() const { return classes_; }
    QLineEdit* Colour() const { return colour_; }
    QCheckBox* Bold() const { return bold_; }
    QCheckBox* Italic() const { return italic_; }
    QFontComboBox* FontFamily() const { return family_; }
    QSpinBox* FontSize() const { return size_; }

    void accept() override;

private:
    void ShowClass(int row);
    void KeepClass();

    TqsScriptParser& parser_;
    std::vector<ScriptStyle> looks_;
    int shown_ = -1;
    QListWidget* classes_;
    QLineEdit* colour_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QFontComboBox* family_;
    QSpinBox* size_;
};

// Shows the dialog modally for the parser; installed as the editors'
// options dialog by InstallEditorsWindows.
bool ShowParserOptions(TqsScriptParser& parser);

}  // namespace vessaro
