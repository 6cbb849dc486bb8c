#pragma once
// The marker text generator: builds text files from template texts whose
// markers insert lookups ("[#" name "]"), call fill-in handlers ("[@" name
// "]") or query a current document element ("[$" path "]"). The wizards
// write project files with it and the help-source template engine collects
// its output in one.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "output/markers/string_map.h"

namespace vessaro {

class TSGML_element;

enum class TL1TextGeneratorLanguage { lanText, lanPascal, lanVB, lanC };

class TL1TextGenerator : public TObject {
public:
    // Called with the generator and the fill-in's name; writes through the
    // generator's operations.
    using TFillInHandler = std::function<void(TL1TextGenerator& generator, const std::string& name)>;

    // Lookups and values nest at most this deep; a deeper marker stays as
    // written, so a lookup holding its own marker cannot recurse for ever.
    static constexpr int kMaxNestedExpansions = 32;

    // The owner (a form) is not used; it only stands for who frees the
    // generator.
    explicit TL1TextGenerator(TObject* owner = nullptr);

    // Begins every report.
    virtual std::string ClassName() const { return "TL1TextGenerator"; }

    std::string Lookup_Startmarker = "[#";
    std::string Lookup_EndMarker = "]";
    std::string FillIn_StartMarker = "[@";
    std::string FillIn_EndMarker = "]";
    std::string SGMLEval_StartMarker = "[$";
    std::string SGMLEval_EndMarker = "]";
    bool EnableFillIns = true;
    bool EnableSGMLEvals = true;
    TL1TextGeneratorLanguage Language = TL1TextGeneratorLanguage::lanText;
    // Problems go to a message box; when false, to the trace channel.
    bool ShowErrorsToUser = true;
    // A reset also forgets the fill-in handlers.
    bool UnregisterOnReset = false;
    // What SaveResultToFile ends each line with: CR LF for build output and
    // help projects, LF for a new file of the author's (a wizard's topic
    // file). Kept by Reset.
    std::string FileLineBreak = "\r\n";
    // What element-query markers are evaluated against; not owned.
    const TSGML_element* CurrentSGMLElement = nullptr;

    const std::string& GetIndentAtom() const { return indentAtom_; }
    void SetIndentAtom(std::string atom);
    int GetIndentLevel() const { return indentLevel_; }
    // A negative level is reported and taken as 0.
    void SetIndentLevel(int level);

    const std::string& GetCurrentLine() const { return currentLine_; }
    // The text before the last line feed of the current line (a CR right in
    // front of it left out) becomes a finished line; the current line then
    // starts with the indent text and the value is expanded onto it.
    void SetCurrentLine(std::string_view value);
    // Empty after trimming blanks and control characters.
    bool CurrentLineIsEmpty() const;
    // The finished lines; a non-empty current line is moved into them first.
    const TStringList& ResultLines();
    // Each finished line followed by CR LF; then a non-empty current line,
    // after a further CR LF when there are finished lines.
    std::string ResultText() const;

    // True when the name was new.
    bool SetLookup(std::string_view name, std::string_view value);
    void RegisterFillIn(const std::string& name, TFillInHandler handler);

    // Appends the expansion of the text to the current line.
    void Expand(std::string_view text);
    void AppendRaw(std::string_view text) { currentLine_ += text; }
    // The same, the current line growing by doubling only up to `most`
    // bytes (beyond it, to what it needs): text kept in memory up to a limit
    // never takes twice the limit for the last bytes.
    // Templates write a few bytes at a time: what fits is appended here.
    void AppendRaw(std::string_view text, std::size_t most) {
        if (text.size() <= currentLine_.capacity() - currentLine_.size())
            currentLine_ += text;
        else
            AppendGrowing(text, most);
    }
    // The bytes the current line holds once that AppendRaw has added `more`.
    std::size_t HeldAfterAppending(std::size_t more, std::size_t most) const {
        const std::size_t capacity = currentLine_.capacity();
        return more <= capacity - currentLine_.size() ? capacity : GrownHolding(currentLine_.size() + more, most);
    }
    // The file's lines joined by FileLineBreak, expanded.
    void ExpandFile(const std::string& fileName);
    void GenerateToFile(const std::string& templateFile, const std::string& outputFile);
    // Creates the file's directory when needed and writes every result line
    // followed by FileLineBreak; with no lines the file is empty.
    virtual void SaveResultToFile(const std::string& fileName);
    // Empties the generator, giving back the memory its text took.
    virtual void Reset();

    virtual void ReportUnregisteredFillIn(const std::string& name);
    virtual void ReportUndefinedLookup(const std::string& name);
    virtual void ReportEvalFailure(const std::string& expression);
    virtual void ReportNoCurrentSGMLElement(const std::string& expression);
    virtual void ProcessFillIn(const std::string& name);
    virtual void ReportNegativeTabLevel(int level);

protected:
    // A message box, or the trace channel (ShowErrorsToUser).
    virtual void ShowProblem(const std::string& text);

private:
    enum class Marker { None, Lookup, FillIn, SGMLEval };

    void ExpandLookup(const std::string& name, const std::string& writtenMarker);
    void ExpandSGMLEval(const std::string& expression, const std::string& writtenMarker);
    // Expands a value one level deeper; past the limit the marker is kept.
    void ExpandNested(const std::string& value, const std::string& name, const std::string& writtenMarker);

    std::string indentAtom_ = "\t";
    int indentLevel_ = 0;
    std::string indentText_;
    std::string currentLine_;
    // AppendRaw and HeldAfterAppending when the text does not fit.
    void AppendGrowing(std::string_view text, std::size_t most);
    std::size_t GrownHolding(std::size_t needed, std::size_t most) const;
    TStringList resultLines_;
    TL1StringMap lookups_;
    // Sorted by name ignoring case; the first of a name answers.
    std::vector<std::pair<std::string, TFillInHandler>> fillIns_;
    int nesting_ = 0;
};

// A counter, a list of strings and a text, for callers that keep state
// between generator runs.
struct TL1TextGeneratorState {
    int Counter = 0;
    TStringList Strings;
    std::string Text;
    void Clear() {
        Counter = 0;
        Strings.Clear();
        Text.clear();
    }
};

}  // namespace vessaro
