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

// The significant tokens of a file, lexed as far as a caller asks.
class FileWords {
public:
    explicit FileWords(const std::string& fileName) {
        try {
            lexer_ = IntfPtr<Tqs_DelphiLexer>(new Tqs_DelphiLexer);
            lexer_->SetSourceFile(fileName);
            IntfPtr<Iqs_CharacterSource> source = lexer_->GetCharacterSource();
            text_.assign(source->GetBuffer(), static_cast<size_t>(source->GetLength()));
        } catch (const std::exception&) {
            lexer_ = nullptr;
        }
    }
    bool Readable() const { return lexer_ != nullptr; }
    // Whether the file has a significant token at index i; lexes up to it.
    bool Has(size_t i) {
        while (words_.size() <= i && lexer_) {
            TqsDelphiToken* token = nullptr;
            try {
                token = lexer_->NextToken();
            } catch (const std::exception&) {
                token = nullptr;
            }
            if (!token) {
                lexer_ = nullptr;
                break;
            }
            if (!token->IsSignificant()) continue;
            Word word;
            word.kind = token->GetKind();
            if (word.kind == dtkReservedWord) word.id = static_cast<TDelphiToken_ReservedWord*>(token)->Id();
            if (word.kind == dtkSpecialChar) word.id = static_cast<TDelphiToken_SpecialSingleChar*>(token)->Char();
            // Only names are compared by their text.
            if (word.kind == dtkIdentifier || word.kind == dtkDirective)
                word.text.assign(token->Start(), static_cast<size_t>(token->Length()));
            word.offset = lexer_->OffsetOf(token->Start());
            words_.push_back(std::move(word));
        }
        return i < words_.size();
    }
    const Word& operator[](size_t i) const { return words_[i]; }
    const std::string& Text() const { return text_; }

private:
    IntfPtr<Tqs_DelphiLexer> lexer_;
    std::string text_;
    std::vector<Word> words_;
};

bool IsName(const Word& word) { return word.kind == dtkIdentifier || word.kind == dtkDirective; }
bool IsChar(const Word& word, char c) { return word.kind == dtkSpecialChar && word.id == c; }
bool IsReserved(const Word& word, int id) { return word.kind == dtkReservedWord && word.id == id; }

std::string Place(const std::string& fileName, const FileWords& file, const Word& word) {
    return PlaceText(fileName, PlaceOfOffset(file.Text(), word.offset));
}

}  // namespace

std::string UnitDeclarationPlace(const std::string& fileName) {
    FileWords w(fileName);
    if (!w.Readable()) return fileName;
    for (size_t i = 0; w.Has(i + 1); ++i)
        if (IsReserved(w[i], rwUnit) && IsName(w[i + 1])) return Place(fileName, w, w[i + 1]);
    return fileName;
}

// The file is lexed only as far as the declaration: a warning's place costs
// little even in a large unit.
std::string TypeDeclarationPlace(const std::string& fileName, const std::string& typeName) {
    FileWords w(fileName);
    if (!w.Readable()) return fileName;
    for (size_t i = 0; w.Has(i); ++i) {
        if (!IsName(w[i]) || !SameText(w[i].text, typeName)) continue;
        size_t j = i + 1;
        if (w.Has(j) && IsChar(w[j], '<'))
            while (w.Has(j) && !IsChar(w[j], '>')) ++j;
        if (w.Has(j) && IsChar(w[j], '>')) ++j;
        if (!w.Has(j) || !IsChar(w[j], '=')) continue;
        ++j;
        if (w.Has(j) && IsReserved(w[j], rwPacked)) ++j;
        if (!w.Has(j)) continue;
        const bool structured = IsReserved(w[j], rwClass) || IsReserved(w[j], rwObject) ||
                                IsReserved(w[j], rwInterface) || IsReserved(w[j], rwDispinterface);
        if (!structured) continue;
        const bool reference = w.Has(j + 1) && (IsReserved(w[j + 1], rwOf) || IsChar(w[j + 1], ';'));
        if (!reference) return Place(fileName, w, w[i]);
    }
    return fileName;
}

}  // namespace vessaro
