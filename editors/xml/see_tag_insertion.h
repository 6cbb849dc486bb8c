#pragma once
// What the browser asks of the XML editor the user works in: the edit
// context (the unit a unit doc documents, the class or interface open at the
// caret) and a See element written at the caret.

#include <string>

namespace vessaro {

class TqsQ4RXMLEditor;

// The XML editor of the application's active document view; nil when that
// view is none or another kind of editor.
TqsQ4RXMLEditor* ActiveXMLEditor();

struct XMLEditContext {
    std::string unitName;
    std::string className;
};

// A unit doc's file is named after its unit; in any other document the unit
// is empty. The class is the Name of the innermost Class or Interface
// element open at the caret.
XMLEditContext EditContextOf(TqsQ4RXMLEditor& editor);

// The link's markup: <See .../> with the non-empty names as attributes, in
// the order Unit, Class, Routine, Property, Method, Event, each escaped.
struct SeeLink {
    std::string unitName;
    std::string className;
    std::string routineName;
    std::string propertyName;
    std::string methodName;
    std::string eventName;
};
std::string SeeElementText(const SeeLink& link);

// Inserts the text at the caret as one undo step (any selection stays in the
// text) and leaves the caret after it; the editor's document becomes
// modified.
void InsertAtCaret(TqsQ4RXMLEditor& editor, const std::string& text);

}  // namespace vessaro
