/*
 * Keeps the templates of one file together with the text they were parsed from, and meters each
 * run. Loading clears everything first and sets the loaded state last, so a failed load leaves the
 * engine empty. A run lasts from the first EnterTemplate to the matching LeaveTemplate. In
 * between, Emit counts text against the run's own limit and against a budget that other engines
 * may share, and only then hands it to OutputText.
 */
#include "output/templato/templato_engine.h"

#include <algorithm>
#include <ctime>

#include "foundation/base/errors.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/files.h"
#include "foundation/host/dialogs.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/parsingkit/parsing_parts.h"
#include "output/templato/template_parts.h"
#include "output/templato/templato_errors.h"
#include "output/templato/templato_object.h"
#include "output/templato/templato_parsing_task.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSTemplatoEngine";

}  // namespace

TqsTemplatoEngine::TqsTemplatoEngine() = default;

TqsTemplatoEngine::~TqsTemplatoEngine() { ClearTemplates(); }

TqsTemplatoLanguage_Object* TqsTemplatoEngine::FindObject(const std::string& name) const {
    const auto found = objects_.find(name);
    return found == objects_.end() ? nullptr : found->second;
}

void TqsTemplatoEngine::AssignCompiledTemplates(CompiledTemplateList list) {
    compiledTemplates_.swap(list);
    // The templates replaced go with the list.
}

void TqsTemplatoEngine::OutputText(const std::string&) {
    ShowNotImplemented("TqsTemplatoEngine.OutputText(const i_str: String); ");
}

void TqsTemplatoEngine::RegisterObjectInstance(const std::string& name, TqsTemplatoLanguage_Object* object) {
    QS_ASSERT(object, kUnit);
    if (FindObject(name))
        RaisePreconditionViolated(ClassName() + ".RegisterObjectInstance",
                                  "The object: " + name + " was already registered to the TemplatoEngine.");
    objects_.emplace(name, object);
    object->SetEngine(this);
}

TqsCompiledTemplate* TqsTemplatoEngine::FindTemplate(const std::string& name) const {
    const auto found = compiledTemplates_.find(name);
    return found == compiledTemplates_.end() ? nullptr : found->second.get();
}

bool TqsTemplatoEngine::LoadTemplateFile(const std::string& fileName) {
    const std::string onDisk = FindFileIgnoringCase(fileName);
    const std::string path = onDisk.empty() ? fileName : onDisk;
    // Name and stamp must both match, and a name that differs only in case counts as the same
    // file.
    if (loaded_ && AnsiSameText(fileName, loadedFileName_) && CurrentFileStamp(path) == loadedStamp_) return false;

    ClearTemplates();
    // Taken before the file is read: a change made during the read then differs from the kept
    // stamp, and the next call parses again. A stamp taken afterwards would hide that change.
    const TFileStamp stamp = CurrentFileStamp(path);
    lastParseTime_ = UnixTimeToDateTime(std::time(nullptr));
    try {
        std::string text = LoadStringFromFile(path);
        ParseTemplates(fileName, path, text);
        loadedText_ = std::move(text);
    } catch (...) {
        ClearTemplates();
        throw;
    }
    loaded_ = true;
    loadedFileName_ = fileName;
    loadedPath_ = path;
    loadedStamp_ = stamp;
    return true;
}

void TqsTemplatoEngine::LoadTemplatesOf(const TqsTemplatoEngine& other) {
    QS_ASSERT(other.loaded_, kUnit);
    ClearTemplates();
    lastParseTime_ = other.lastParseTime_;
    try {
        // Works from the kept text, so both engines hold the same templates even if the file on
        // disk has changed since.
        ParseTemplates(other.loadedFileName_, other.loadedPath_, other.loadedText_);
    } catch (...) {
        ClearTemplates();
        throw;
    }
    loaded_ = true;
    loadedFileName_ = other.loadedFileName_;
    loadedPath_ = other.loadedPath_;
    loadedText_ = other.loadedText_;
    loadedStamp_ = other.loadedStamp_;
}

void TqsTemplatoEngine::ParseTemplates(const std::string& fileName, const std::string& path,
                                       const std::string& text) {
    TqsTemplatoParsingTask task;
    task.SetViewerRunner(viewerRunner_);
    task.SetEngines(this, this);
    try {
        task.ParseFileText(path, text);
    } catch (const EL1Parsing_Error&) {
        // A name that runs past its line stops the lexer; its message goes
        // to the window with the others.
    }
    // Reached also when the lexer stopped early. The abort leaves through the catch blocks of the
    // callers, which clear the templates parsed so far.
    if (task.ShowErrors("Syntax errors in " + fileName) > 0) AbortSilently();
}

TqsCompiledTemplate& TqsTemplatoEngine::RequireTemplate(const std::string& name) const {
    if (TqsCompiledTemplate* found = FindTemplate(name)) return *found;
    throw ETemplateMissing("Couldn't find the template named: \"" + name +
                           "\", which is needed in this process. Check the template file that this template is "
                           "present" +
                           (loadedFileName_.empty() ? std::string(" (no template file is loaded).")
                                                    : ": " + loadedFileName_ + "."));
}

void TqsTemplatoEngine::ClearTemplates() {
    compiledTemplates_.clear();
    loaded_ = false;
    lastParseTime_ = 0;
    loadedFileName_.clear();
    loadedPath_.clear();
    loadedText_.clear();
    loadedStamp_ = {};
}

void TqsTemplatoEngine::EnterTemplate(const std::string& name) {
    // Checked before the count goes up, so a refused entry must not be paired with LeaveTemplate.
    // At 255 an entry still passes and makes it 256; the next one throws.
    if (nesting_ >= kMaximumTemplateNesting)
        throw ETemplateNestingTooDeep("Template nesting too deep (over 256 levels) in template: " + name);
    if (nesting_ <= 0) {
        nesting_ = 0;
        EndRun();
        runTemplate_ = name;
        runSteps_ = 0;
    }
    ++nesting_;
}

// Zeroing runHeld_ lets this run twice in a row, at the end of one run and again at the start of
// the next, without giving the same bytes back a second time.
void TqsTemplatoEngine::EndRun() {
    budget_->Give(runHeld_);
    runHeld_ = 0;
    runOutput_ = 0;
}

void TqsTemplatoEngine::ShareRunBudgetOf(const TqsTemplatoEngine& other) {
    // Bytes taken from one budget must go back to that same one, so the budget cannot be exchanged
    // during a run.
    QS_ASSERT(nesting_ <= 0, kUnit);
    budget_ = other.budget_;
}

void TqsTemplatoEngine::Emit(const std::string& text) {
    if (nesting_ > 0 && !text.empty()) {
        const auto size = static_cast<std::int64_t>(text.size());
        // What is held does not shrink during a run. With the default OutputHeldAfter, 100 bytes
        // written and held and 50 more give 150, so 50 are taken; an engine whose buffer already
        // has room for the text takes 0.
        const std::int64_t held = std::max(runHeld_, OutputHeldAfter(runOutput_, size));
        runOutput_ += size;
        // Reaching the limit exactly is allowed; the text that passes it is not written.
        if (runOutput_ > runLimit_.outputBytes)
            RunTooLarge("wrote more than " + Counted(runLimit_.outputBytes, "byte") + " in one run");
        // What the output takes more, before it is taken.
        const bool withinBudget = budget_->Take(held - runHeld_, runLimit_.outputBytes);
        // Stored before the refusal is raised, so that EndRun gives back the refused bytes too.
        runHeld_ = held;
        if (!withinBudget)
            RunTooLarge("and the runs beside it on other threads held more than " +
                            Counted(runLimit_.outputBytes, "byte") + " of output at once",
                        true);
    }
    OutputText(text);
}

// Names the template that opened the run, which need not be the one executing when the limit was
// passed.
void TqsTemplatoEngine::RunTooLarge(const std::string& what, bool shared) const {
    throw ETemplateRunTooLarge("The template \"" + runTemplate_ + "\"" +
                               (loadedFileName_.empty() ? std::string() : " of " + loadedFileName_) + " " + what +
                               " (the limit is set by " + runLimit_.setBy + (shared ? ", shared by the threads" : "") +
                               "); it was stopped.");
}

}  // namespace vessaro
