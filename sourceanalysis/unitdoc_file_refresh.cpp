#include "sourceanalysis/unitdoc_file_refresh.h"

#include <memory>

#include "sourceanalysis/opascal_unit.h"
#include "sourceanalysis/units_in_project_parser.h"
#include "sourceanalysis/unitdoc_file_updater.h"

namespace vessaro {

namespace {
// Stands in for a missing reporter: the parse of the unit needs one.
class TSilentStatusReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { position_ = position; }
    int GetPosition() override { return position_; }
    void SetMax(int maximum) override { max_ = maximum; }
    int GetMax() override { return max_; }
    void SetStatusText(const std::string& text) override { text_ = text; }
    std::string GetStatusText() override { return text_; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { ++position_; }

private:
    int position_ = 0;
    int max_ = 0;
    std::string text_;
};
}  // namespace

void RefreshUnitDocFile(IVessaroProject* project, const std::string& unitFileName, const std::string& docFileName,
                        IntfPtr<IQ4XStatusReporter> statusReporter) {
    if (!statusReporter) statusReporter = IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter);
    std::unique_ptr<TOPascal_Unit> unit = ParseOneUnitOfProject(project, unitFileName, statusReporter);
    if (!unit) return;
    try {
        statusReporter->SetStatusText("Refreshing docfile: " + docFileName);
        UpdateDocFile(*unit, docFileName);
    } catch (...) {
        statusReporter->SetStatusText("Ready");
        throw;
    }
    statusReporter->SetStatusText("Ready");
}

}  // namespace vessaro
