// The XML editor's open progress.

#include "editors/xml/xml_open_progress.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/markup/markup_tags.h"

namespace vessaro {

namespace {

XMLOpenProgressMaker& Maker() {
    static XMLOpenProgressMaker maker;
    return maker;
}

}  // namespace

void InstallXMLOpenProgress(XMLOpenProgressMaker maker) { Maker() = std::move(maker); }

// Gives nil when no maker is installed, when the size can't be read, or when the file is shorter
// than 262144 bytes; one of exactly that length gets progress. The error_code overload keeps a
// missing file from throwing here.
std::unique_ptr<XMLOpenProgress> MakeXMLOpenProgress(const std::string& fileName) {
    if (!Maker()) return nullptr;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size < static_cast<std::uintmax_t>(kXMLOpenProgressBytes)) return nullptr;
    return Maker()(fileName);
}

TqsProgressPositions::TqsProgressPositions(IntfPtr<IqsPositionInfoBuilder> store, XMLOpenProgress& progress,
                                           std::int64_t textLength, int upTo)
    : store_(std::move(store)), progress_(progress), textLength_(std::max<std::int64_t>(textLength, 1)), upTo_(upTo) {}

void TqsProgressPositions::AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) {
    store_->AddPosition(tag, element);
    // With a length of 1000 and upTo 90, a tag at offset 500 gives 45. The cap keeps the result at
    // upTo or below, and the constructor's minimum length of 1 rules out dividing by zero.
    const int percent = static_cast<int>(std::min<std::int64_t>(tag.NameOffset, textLength_) * upTo_ / textLength_);
    // Tags within the same percent stay quiet; since reported_ starts at -1, the first tag reports
    // even 0.
    if (percent == reported_) return;
    reported_ = percent;
    if (!progress_.Report(percent)) AbortSilently();
}

}  // namespace vessaro
