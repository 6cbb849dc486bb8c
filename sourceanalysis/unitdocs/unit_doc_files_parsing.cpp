/*
 * Walks a list of documentation files and asks the provider for each existing one, so that later
 * requests can be met from the cache. Progress goes to an optional reporter and the run is framed
 * as one logger task, which is closed on both the normal and the exceptional way out.
 */
#include "sourceanalysis/unitdocs/unit_doc_files_parsing.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/binary_unit_docs_provider.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";

void ShowStatus(IQ4XStatusReporter* reporter, const std::string& text) {
    if (reporter) reporter->SetStatusText(text);
}
}  // namespace

void ParseUnitDocFiles(const TStringList* fileNames, IQ4RBinaryUnitDocsProvider* provider, bool forceParse,
                       IQ4XStatusReporter* statusReporter) {
    QS_ASSERT(fileNames != nullptr, kUnit);
    QS_ASSERT(provider != nullptr, kUnit);
    Logger().BeginTask("Parsing UnitDoc files");
    try {
        if (statusReporter) statusReporter->SetMax(fileNames->Count());
        for (int i = 0; i < fileNames->Count(); ++i) {
            // Checked before each file, so a break leaves the files already handled in the cache.
            ProcessMessagesAndCheckBreak();
            const std::string& fileName = fileNames->Strings(i);
            if (statusReporter) {
                statusReporter->SetPosition(i);
                statusReporter->SetStatusText(statusReporter->WantsShortTexts() ? AbbreviatePath(fileName, true, true)
                                                                                : fileName);
            }
            // The returned doc is dropped at once; the call is made for the record it stores.
            if (FileExists(fileName)) provider->GetBinaryUnitDoc(fileName, forceParse);
        }
        // Reached only when the loop ran to its end; after an exception the task is ended without
        // being reported as succeeded.
        Logger().TaskSucceeded();
    } catch (...) {
        Logger().EndTask();
        ShowStatus(statusReporter, "");
        throw;
    }
    Logger().EndTask();
    ShowStatus(statusReporter, "");
}

}  // namespace vessaro
