#pragma once
// The Templato engine: holds the named objects templates query and the
// compiled templates of one template file, loads the file again only when it
// changed, and runs templates against the objects. Engines of the system
// derive from it, register their objects in their constructor and send the
// output to a writer of their own.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "foundation/files/file_dates.h"
#include "foundation/files/file_stamp.h"
#include "output/templato/templato_run_budget.h"
#include "output/templato/templato_text_order.h"

namespace vessaro {

class TqsCompiledTemplate;
class TqsTemplatoLanguage_Object;
class IqsSimpleMessageViewerRunner;

// What one run of a template may do: write so many bytes and take so many
// steps (texts, parts and branches executed, in every template it runs).
// The defaults lie far above the topic file of any real library; they stop
// a template whose calls multiply without end.
struct TTemplateRunLimit {
    static constexpr std::int64_t kDefaultMegabytes = 256;
    std::int64_t outputBytes = kDefaultMegabytes << 20;
    std::int64_t steps = kDefaultMegabytes << 20;
    // What set the limit, for the message of a run that passes it.
    std::string setBy = "TemplateRunLimitMB";
    // Both limits from one figure: megabytes of output, millions of steps.
    static TTemplateRunLimit OfMegabytes(std::int64_t megabytes) { return {megabytes << 20, megabytes << 20}; }
};

// Compiled templates by name, ignoring case.
using CompiledTemplateList = std::map<std::string, std::unique_ptr<TqsCompiledTemplate>, TTextLess>;

class IqsTemplatoEngine : public TObject {};

class TqsTemplatoEngine : public IqsTemplatoEngine {
public:
    static constexpr int kMaximumTemplateNesting = 256;

    TqsTemplatoEngine();
    ~TqsTemplatoEngine() override;

    virtual std::string ClassName() const { return "TqsTemplatoEngine"; }
    // None in the base.
    virtual TqsTemplatoLanguage_Object* GetDefaultObject() { return defaultObject_; }
    TqsTemplatoLanguage_Object* FindObject(const std::string& name) const;
    // Takes the templates of the list in place of the engine's own.
    void AssignCompiledTemplates(CompiledTemplateList list);
    // The base is not meant to run: it shows the not-implemented notice and
    // stops silently.
    virtual void OutputText(const std::string& text);
    // The memory the run's output will hold in this engine once OutputText
    // has taken `more` bytes of it, for the budget the engine shares: by
    // default the bytes written. An engine that keeps its output in memory
    // answers what its buffer will take, so that engines running beside each
    // other count what they hold, not what they wrote.
    virtual std::int64_t OutputHeldAfter(std::int64_t written, std::int64_t more) const { return written + more; }
    // The object is not owned and must outlive the loaded templates. A
    // name registered already (ignoring case) is a precondition violation.
    void RegisterObjectInstance(const std::string& name, TqsTemplatoLanguage_Object* object);
    // Called by enumerators after each item.
    virtual void AfterEnumerationStep() {}
    TqsCompiledTemplate* FindTemplate(const std::string& name) const;
    // The template of that name; when the loaded file has none, raises
    // ETemplateMissing naming the template and the template file.
    TqsCompiledTemplate& RequireTemplate(const std::string& name) const;
    // Parses the file unless it is the one loaded and unchanged since; true
    // when it parsed. Messages of the load go to the correct-and-retry
    // window; when they remain, the load ends in the silent abort and
    // nothing is loaded.
    bool LoadTemplateFile(const std::string& fileName);
    // Loads the templates the other engine loaded, from the text it read
    // (the file is not read again): an engine of the same kind made to run
    // them on another thread. The other engine is only read, so it may run
    // meanwhile. Messages as LoadTemplateFile.
    void LoadTemplatesOf(const TqsTemplatoEngine& other);
    void ClearTemplates();

    // Who shows the messages of a load; without one, the process-wide runner.
    void SetMessageViewerRunner(std::shared_ptr<IqsSimpleMessageViewerRunner> runner) {
        viewerRunner_ = std::move(runner);
    }
    bool IsLoaded() const { return loaded_; }
    const std::string& LoadedFileName() const { return loadedFileName_; }
    TDateTime LastParseTime() const { return lastParseTime_; }

    // Nesting of running templates: entering the 257th level raises
    // ETemplateNestingTooDeep naming the template. Entering the first level
    // starts a run.
    void EnterTemplate(const std::string& name);
    // Leaving the first level ends the run.
    void LeaveTemplate() {
        if (--nesting_ == 0) EndRun();
    }

    // The limit of each run from now on.
    void SetRunLimit(TTemplateRunLimit limit) { runLimit_ = limit; }
    const TTemplateRunLimit& RunLimit() const { return runLimit_; }
    // From now on the output of this engine's runs counts against the
    // other's budget, which the runs in progress on both (and on any other
    // engine sharing it) share: together they may hold at most this engine's
    // output limit. Not while a run is in progress.
    void ShareRunBudgetOf(const TqsTemplatoEngine& other);
    // Hands text to OutputText, counted against the run's output limit and
    // the budget it shares.
    void Emit(const std::string& text);
    // Counts one step of the run. Past either limit, raises
    // ETemplateRunTooLarge naming the template the run started with.
    void CountStep() {
        if (nesting_ > 0 && ++runSteps_ > runLimit_.steps)
            RunTooLarge("took more than " + Counted(runLimit_.steps, "step") + " in one run");
    }

private:
    CompiledTemplateList compiledTemplates_;
    bool loaded_ = false;
    TDateTime lastParseTime_ = 0;
    TFileStamp loadedStamp_;
    std::string loadedFileName_;
    std::string loadedPath_;  // as found on the disk
    std::string loadedText_;  // as parsed
    TqsTemplatoLanguage_Object* defaultObject_ = nullptr;
    std::map<std::string, TqsTemplatoLanguage_Object*, TTextLess> objects_;
    std::shared_ptr<IqsSimpleMessageViewerRunner> viewerRunner_;
    int nesting_ = 0;
    // Parses the text of the file into the compiled templates; on messages
    // shows them and ends in the silent abort.
    void ParseTemplates(const std::string& fileName, const std::string& path, const std::string& text);
    // "wrote more than ... in one run" and the like; `shared` tells that the
    // limit is shared by the engines running beside it.
    [[noreturn]] void RunTooLarge(const std::string& what, bool shared = false) const;
    void EndRun();
    static std::string Counted(std::int64_t n, const char* noun) {
        return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
    }
    TTemplateRunLimit runLimit_;
    std::string runTemplate_;
    std::int64_t runSteps_ = 0;
    std::int64_t runOutput_ = 0;  // written in the run
    std::int64_t runHeld_ = 0;    // taken from the budget
    std::shared_ptr<TTemplateRunBudget> budget_ = std::make_shared<TTemplateRunBudget>();
};

}  // namespace vessaro
