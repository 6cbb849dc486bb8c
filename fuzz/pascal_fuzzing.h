#pragma once
// Object Pascal sources in memory for the Pascal targets: a set of named
// files under the directory "/fuzz/", and lexers and a parser that read
// their sources and include files from it instead of the disk.

#include <string>

#include "fuzz/fuzz_support.h"
#include "sourceanalysis/parsing/delphi_lexer.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"

namespace vessaro::fuzz {

inline constexpr const char* kPascalDirectory = "/fuzz/";

// Files by full name ("/fuzz/" + name); look-ups ignore ASCII case. The
// set must outlive the lexers that read it.
class TMemorySourceFiles {
public:
    explicit TMemorySourceFiles(const TNamedFiles& files);
    // The full name as stored, empty when there is none.
    std::string Find(const std::string& fileName) const;
    // A character source of exactly the file's bytes, named as the file.
    IntfPtr<Iqs_CharacterSource> Read(const std::string& fileName) const;
    // Has the list compute the lines and columns of its messages of every file.
    void FeedTo(IqsProcessingMessages& messages) const;

private:
    TNamedFiles files_;  // full names
};

class TMemoryDelphiLexer : public Tqs_DelphiLexer {
public:
    explicit TMemoryDelphiLexer(const TMemorySourceFiles& files) : files_(files) {}
    void SetSourceFile(const std::string& fileName) override;

protected:
    std::string FindIncludeFile(const std::string& fileName) override { return files_.Find(fileName); }
    IntfPtr<Iqs_CharacterSource> ReadIncludeFile(const std::string& fileName) override;

private:
    const TMemorySourceFiles& files_;
};

class TMemoryPreprocessingLexer : public TqsPreprocessingDelphiLexer {
public:
    explicit TMemoryPreprocessingLexer(const TMemorySourceFiles& files) : files_(files) {}
    void SetSourceFile(const std::string& fileName) override;

protected:
    IntfPtr<IqsDelphiLexer> CreateInnerLexer() override;

private:
    const TMemorySourceFiles& files_;
};

class TMemoryDelphiParser : public TqsDelphiParser {
public:
    explicit TMemoryDelphiParser(const TMemorySourceFiles& files)
        : TqsDelphiParser(IntfPtr<TqsPreprocessingDelphiLexer>(new TMemoryPreprocessingLexer(files))) {}
};

}  // namespace vessaro::fuzz
