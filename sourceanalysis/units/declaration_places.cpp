#include "sourceanalysis/units/declaration_places.h"

#include <exception>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/messages/text_place.h"
#include "sourceanalysis/parsing/delphi_lexer.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// The significant tokens of a file: kind, reserved-word id or character,
// text and offset.
struct Word {
    std::uint8_t kind = 0;
    int id = -1;
    std::string text;
    std::int32_t offset = 0;
};

struct FileWords {
    std::string text;
    std::vector<Word> words;
};

bool ReadWords(const std::string& fileName, FileWords& result) {
    try {
        IntfPtr<Tqs_DelphiLexer> lexer(new Tqs_DelphiLexer);
        lexer->SetSourceFile(fileName);
        IntfPtr<Iqs_CharacterSource> source = lexer->GetCharacterSource();
        result.text.assign(source->GetBuffer(), static_cast<size_t>(source->GetLength()));
        while (TqsDelphiToken* token = lexer->NextToken()) {
            if (!token->IsSignificant()) continue;
            Word word;
            word.kind = token->GetKind();
            if (word.kind == dtkReservedWord) word.id = static_cast<TDelphiToken_ReservedWord*>(token)->Id();
            if (word.kind == dtkSpecialChar) word.id = static_cast<TDelphiToken_SpecialSingleChar*>(token)->Char();
            word.text.assign(token->Start(), static_cast<size_t>(token->Length()));
            word.offset = lexer->OffsetOf(token->Start());
            result.words.push_back(std::move(word));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsName(const Word& word) { return word.kind == dtkIdentifier || word.kind == dtkDirective; }
bool IsChar(const Word& word, char c) { return word.kind == dtkSpecialChar && word.id == c; }
bool IsReserved(const Word& word, int id) { return word.kind == dtkReservedWord && word.id == id; }

std::string Place(const std::string& fileName, const FileWords& file, const Word& word) {
    return PlaceText(fileName, PlaceOfOffset(file.text, word.offset));
}

}  // namespace

std::string UnitDeclarationPlace(const std::string& fileName) {
    FileWords file;
    if (!ReadWords(fileName, file)) return fileName;
    const std::vector<Word>& w = file.words;
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if (IsReserved(w[i], rwUnit) && IsName(w[i + 1])) return Place(fileName, file, w[i + 1]);
    return fileName;
}

std::string TypeDeclarationPlace(const std::string& fileName, const std::string& typeName) {
    FileWords file;
    if (!ReadWords(fileName, file)) return fileName;
    const std::vector<Word>& w = file.words;
    for (size_t i = 0; i < w.size(); ++i) {
        if (!IsName(w[i]) || !SameText(w[i].text, typeName)) continue;
        size_t j = i + 1;
        if (j < w.size() && IsChar(w[j], '<'))
            while (j < w.size() && !IsChar(w[j], '>')) ++j;
        if (j < w.size() && IsChar(w[j], '>')) ++j;
        if (j >= w.size() || !IsChar(w[j], '=')) continue;
        ++j;
        if (j < w.size() && IsReserved(w[j], rwPacked)) ++j;
        if (j >= w.size()) continue;
        const bool structured = IsReserved(w[j], rwClass) || IsReserved(w[j], rwObject) ||
                                IsReserved(w[j], rwInterface) || IsReserved(w[j], rwDispinterface);
        if (!structured) continue;
        const bool reference = j + 1 < w.size() && (IsReserved(w[j + 1], rwOf) || IsChar(w[j + 1], ';'));
        if (!reference) return Place(fileName, file, w[i]);
    }
    return fileName;
}

}  // namespace vessaro
