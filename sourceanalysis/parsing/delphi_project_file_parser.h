#pragma once
// Reads the uses clause of a Delphi project file (.dpr): the file names
// given after "in" and the names of the units listed without one.

#include <string>

#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"

namespace vessaro {

// A parser for just the first uses clause of a source file. Dotted unit names
// are not read: an entry ends at the dot, which ends the list.
class TqsMiniParser : public TqsMessageSource {
public:
    TqsMiniParser();

    // The lexer reports its messages into the processing-message list given
    // by SetNextProcessingMessages beforehand. fileNames receives, in source
    // order, the unquoted file name of each entry with "in"; namesWithoutFile
    // (may be nullptr) the names of the entries without "in".
    void Parse(const std::string& fileName, const TStringList* defines, TStringList* fileNames,
               TStringList* namesWithoutFile);

    // A message without source information is logged as a developer warning
    // and added unchanged.
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;

protected:
    ~TqsMiniParser() override;

private:
    void Advance();
    void ReadEntry(TStringList* fileNames, TStringList* namesWithoutFile);
    bool AtReservedWord(std::uint8_t id) const;
    bool AtSpecialChar(char c) const;

    IntfPtr<TqsPreprocessingDelphiLexer> lexer_;
    TqsDelphiToken* token_ = nullptr;
};

// Parses the project file's uses clause under the log task "Parsing Delphi
// Project File: <fileName>" with the wait cursor shown. False when the parse
// raised a parsing error or produced error messages; with showErrors the user
// is then told, and the messages go to the message viewer when there is one.
// defines may be nullptr; fileNames is required.
bool ParseDelphiProjectFile(const std::string& fileName, const TStringList* defines, bool showErrors,
                            TStringList* fileNames, TStringList* namesWithoutFile);

}  // namespace vessaro
