/*
 * Serves Pascal sources to lexers from named texts in memory instead of the disk. Texts are stored
 * under their full names, and each read scans that list and hands out a new source with its own
 * copy of the bytes. Both lexers refer to a set they do not own, and the preprocessing lexer
 * passes its set on to the inner lexers it makes.
 */
#include "fuzz/pascal_fuzzing.h"

#include <algorithm>
#include <memory>

#include "foundation/base/errors.h"
#include "foundation/base/ansi_text.h"

namespace vessaro::fuzz {

namespace {

// A named text in a buffer of exactly its size, so that a read past its end
// is seen.
class TMemoryCharacterSource : public TInterfacedObject, public Iqs_CharacterSource {
public:
    TMemoryCharacterSource(std::string fileName, const std::string& text)
        : fileName_(std::move(fileName)), length_(static_cast<std::int32_t>(text.size())),
          buffer_(std::make_unique<char[]>(text.size())) {
        // No terminating zero follows: a text of three bytes fills three, so users of GetBuffer
        // must stop at GetLength.
        std::copy(text.begin(), text.end(), buffer_.get());
    }
    bool IsFileBased() override { return true; }
    std::string GetFileName() override { return fileName_; }
    std::string GetText() override { return std::string(buffer_.get(), static_cast<std::size_t>(length_)); }
    std::int32_t GetLength() override { return length_; }
    const char* GetBuffer() override { return buffer_.get(); }
    void FeedTo(IqsProcessingMessages* messages) override {
        messages->MakeLineAndColInfo(fileName_, buffer_.get(), length_);
    }
    // A UTF-8 byte order mark stays in the buffer and counts in GetLength; this offset is 3 with
    // the mark and 0 without.
    std::int32_t GetContentStart() override { return Utf8ByteOrderMarkLength(buffer_.get(), length_); }

private:
    std::string fileName_;
    std::int32_t length_;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace

TMemorySourceFiles::TMemorySourceFiles(const TNamedFiles& files) {
    for (const auto& [name, text] : files) files_.emplace_back(kPascalDirectory + name, text);
}

// Answers in the stored spelling, so "/FUZZ/a.pas" finds "/fuzz/A.pas"; of names differing in case
// alone the first wins.
std::string TMemorySourceFiles::Find(const std::string& fileName) const {
    for (const auto& file : files_)
        if (SameText(file.first, fileName)) return file.first;
    return {};
}

IntfPtr<Iqs_CharacterSource> TMemorySourceFiles::Read(const std::string& fileName) const {
    for (const auto& file : files_)
        if (SameText(file.first, fileName))
            return IntfPtr<Iqs_CharacterSource>(new TMemoryCharacterSource(file.first, file.second));
    throw EFileError("Cannot open file \"" + fileName + "\".");
}

void TMemorySourceFiles::FeedTo(IqsProcessingMessages& messages) const {
    // The source is a temporary released after this statement, so the buffer pointer given to the
    // list holds for this call only.
    for (const auto& file : files_) Read(file.first)->FeedTo(&messages);
}

void TMemoryDelphiLexer::SetSourceFile(const std::string& fileName) { SetCharacterSource(files_.Read(fileName)); }

IntfPtr<Iqs_CharacterSource> TMemoryDelphiLexer::ReadIncludeFile(const std::string& fileName) {
    return files_.Read(fileName);
}

void TMemoryPreprocessingLexer::SetSourceFile(const std::string& fileName) {
    SetCharacterSource(files_.Read(fileName));
}

IntfPtr<IqsDelphiLexer> TMemoryPreprocessingLexer::CreateInnerLexer() {
    return IntfPtr<IqsDelphiLexer>(new TMemoryDelphiLexer(files_));
}

}  // namespace vessaro::fuzz
