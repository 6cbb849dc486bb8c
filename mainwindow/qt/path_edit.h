#pragma once
// The path editor drawn: a line edit with a small browse button beside it
// (right of the edit, 4 pixels apart, as high as the edit), over a
// TqsCustomPathEditor that holds the text and does the browsing. The
// button, Ctrl+Enter and Alt+Down in the edit run the editor's button
// click; the keys type nothing.

#include <QWidget>
#include <memory>

#include "mainwindow/base/path_editor.h"

class QLineEdit;
class QToolButton;

namespace vessaro {

class TPathEdit final : public QWidget {
public:
    explicit TPathEdit(std::unique_ptr<TqsCustomPathEditor> editor, QWidget* parent = nullptr);
    ~TPathEdit() override;

    TqsCustomPathEditor& Editor() { return *editor_; }
    QLineEdit* LineEdit() const { return edit_; }
    QToolButton* Button() const { return button_; }
    // Sets the edit's text (and so the editor's).
    void SetText(const QString& text);
    QString Text() const;

    // Runs after the editor's text changed, typed or browsed.
    std::function<void()> changed;
    // Runs when the edit loses the focus (the pages' "leaving" checks).
    std::function<void()> left;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Click();
    void TakeEditorText();

    std::unique_ptr<TqsCustomPathEditor> editor_;
    QLineEdit* edit_;
    QToolButton* button_;
};

// The picture of a glyph name (PathEditorGlyphName), drawn in code.
QIcon PathEditorGlyph(const std::string& glyphName);

}  // namespace vessaro
