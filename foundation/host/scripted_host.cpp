// The scripted host of the tests: each text shown is checked against the
// next expected one.

#include "foundation/host/scripted_host.h"

namespace vessaro {

// The leading false marks a message box step; the accepted flag and value are fillers, because
// MessageBox reads only the answer.
void ScriptedUserInterfaceHost::ExpectMessage(const std::string& text, DialogResult answer) {
    script_.push_back({false, text, answer, false, {}});
}

void ScriptedUserInterfaceHost::ExpectDialog(const std::string& text, bool accepted, const std::string& value) {
    script_.push_back({true, text, DialogResult::Cancel, accepted, value});
}

// Reads without consuming, so a call in mid-script also lists the steps not reached yet.
std::vector<std::string> ScriptedUserInterfaceHost::Problems() const {
    std::vector<std::string> problems = unexpected_;
    for (const Step& step : script_)
        problems.push_back("expected but not shown: " + std::string(step.dialog ? "dialog" : "message") + " \""
                           + step.text + "\"");
    return problems;
}

// Consumes the front step only on a match of both sort and text. With "A" then "B" expected,
// showing "B" first notes a problem and leaves "A" at the front, so a later "A" still matches.
const ScriptedUserInterfaceHost::Step* ScriptedUserInterfaceHost::Take(bool dialog, const std::string& text) {
    const std::string sort = dialog ? "dialog" : "message";
    if (script_.empty()) {
        unexpected_.push_back("unexpected " + sort + " \"" + text + "\" (nothing more expected)");
        return nullptr;
    }
    const Step& next = script_.front();
    if (next.dialog != dialog || next.text != text) {
        unexpected_.push_back("unexpected " + sort + " \"" + text + "\" (expected "
                              + (next.dialog ? "dialog" : "message") + " \"" + next.text + "\")");
        return nullptr;
    }
    // Copied before pop_front destroys the element next refers to; the returned pointer shows this
    // step until the next match overwrites taken_.
    taken_ = next;
    script_.pop_front();
    return &taken_;
}

DialogResult ScriptedUserInterfaceHost::MessageBox(DialogKind, const std::string& text, DialogButtons buttons) {
    const Step* step = Take(false, text);
    if (step) return step->answer;
    // An unmatched box still gets an answer, so the calling code runs on and the mismatch surfaces
    // through Problems().
    return buttons == DialogButtons::Ok ? DialogResult::Ok : DialogResult::Cancel;
}

// Writes value only for an accepted step; a cancelled or unexpected dialog leaves the caller's
// text as it was.
bool ScriptedUserInterfaceHost::AnswerDialog(const std::string& text, std::string& value) {
    const Step* step = Take(true, text);
    if (!step || !step->accepted) return false;
    value = step->value;
    return true;
}

bool ScriptedUserInterfaceHost::InputBox(const std::string&, const std::string& prompt, std::string& value) {
    return AnswerDialog(prompt, value);
}

// Only the title is compared with the script; the filter and starting name are not checked.
bool ScriptedUserInterfaceHost::OpenFileDialog(const FileDialogRequest& request, std::string& fileName) {
    return AnswerDialog(request.title, fileName);
}

bool ScriptedUserInterfaceHost::SaveFileDialog(const FileDialogRequest& request, std::string& fileName) {
    return AnswerDialog(request.title, fileName);
}

bool ScriptedUserInterfaceHost::FolderDialog(const std::string& caption, const std::string&, std::string& folder) {
    return AnswerDialog(caption, folder);
}

}  // namespace vessaro
