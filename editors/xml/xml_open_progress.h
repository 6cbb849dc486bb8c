#pragma once
// The progress of opening a large file in the XML editor, as a seam: the Qt
// layer installs a window with a Cancel button; without one an open shows
// nothing and runs to its end. The parse reports how far into the file it
// is through the start tags it records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/markup/markup_handler.h"

namespace vessaro {

// Files at least this long open with progress.
inline constexpr std::int64_t kXMLOpenProgressBytes = 256 * 1024;

class XMLOpenProgress {
public:
    virtual ~XMLOpenProgress() = default;
    // How far the open is, 0 to 100; false when the user cancelled it.
    virtual bool Report(int percent) = 0;
};

using XMLOpenProgressMaker = std::function<std::unique_ptr<XMLOpenProgress>(const std::string& fileName)>;
// Nil takes the window away.
void InstallXMLOpenProgress(XMLOpenProgressMaker maker);
// The progress of opening the file, nil when it is short or nothing is installed.
std::unique_ptr<XMLOpenProgress> MakeXMLOpenProgress(const std::string& fileName);

// A position builder handing every entry on to the store and reporting the
// parse's way through the text as 0 to `upTo` percent; a cancel raises EAbort.
class TqsProgressPositions : public TInterfacedObject, public IqsPositionInfoBuilder {
public:
    TqsProgressPositions(IntfPtr<IqsPositionInfoBuilder> store, XMLOpenProgress& progress, std::int64_t textLength,
                         int upTo);

    void ResetPositions() override { store_->ResetPositions(); }
    void AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) override;
    void CalculatePositions(const char* buffer, std::int32_t length) override {
        store_->CalculatePositions(buffer, length);
    }

private:
    IntfPtr<IqsPositionInfoBuilder> store_;
    XMLOpenProgress& progress_;
    std::int64_t textLength_;
    int upTo_;
    int reported_ = -1;
};

}  // namespace vessaro
