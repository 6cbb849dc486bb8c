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
// the name's text (names only) and offset.
struct Word {
    std::uint8_t kind = 0;
    int id = -1;
    std::string_view text;
    std::int32_t offset = 0;
};

// The significant tokens of a file, lexed as far as a caller asks. Names
// point into the file's text, which the character source keeps.
class FileWords {
public:
    explicit FileWords(const std::string& fileName) {
        try {
            lexer_ = IntfPtr<Tqs_DelphiLexer>(new Tqs_DelphiLexer);
            lexer_->SetSourceFile(fileName);
            source_ = lexer_->GetCharacterSource();
            text_ = std::string_view(source_->GetBuffer(), static_cast<size_t>(source_->GetLength()));
        } catch (const std::exception&) {
            lexer_ = nullptr;
        }
    }
    bool Readable() const { return source_ != nullptr; }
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
                word.text = std::string_view(token->Start(), static_cast<size_t>(token->Length()));
            word.offset = lexer_->OffsetOf(token->Start());
            words_.push_back(word);
        }
        return i < words_.size();
    }
    const Word& operator[](size_t i) const { return words_[i]; }
    std::string_view Text() const { return text_; }

private:
    IntfPtr<Tqs_DelphiLexer> lexer_;
    IntfPtr<Iqs_CharacterSource> source_;
    std::string_view text_;
    std::vector<Word> words_;
};

bool IsName(const Word& word) { return word.kind == dtkIdentifier || word.kind == dtkDirective; }
bool IsChar(const Word& word, char c) { return word.kind == dtkSpecialChar && word.id == c; }
bool IsReserved(const Word& word, int id) { return word.kind == dtkReservedWord && word.id == id; }

std::string Place(const std::string& fileName, const FileWords& file, const Word& word) {
    return PlaceText(fileName, PlaceOfOffset(file.Text(), word.offset));
}

// The token after the name at i, when "Name = class ..." (or object,
// interface, dispinterface) declares a type there rather than a class
// reference or a forward declaration.
bool DeclaresStructuredType(FileWords& w, size_t i) {
    size_t j = i + 1;
    if (w.Has(j) && IsChar(w[j], '<'))
        while (w.Has(j) && !IsChar(w[j], '>')) ++j;
    if (w.Has(j) && IsChar(w[j], '>')) ++j;
    if (!w.Has(j) || !IsChar(w[j], '=')) return false;
    ++j;
    if (w.Has(j) && IsReserved(w[j], rwPacked)) ++j;
    if (!w.Has(j)) return false;
    const bool structured = IsReserved(w[j], rwClass) || IsReserved(w[j], rwObject) ||
                            IsReserved(w[j], rwInterface) || IsReserved(w[j], rwDispinterface);
    if (!structured) return false;
    const bool reference = w.Has(j + 1) && (IsReserved(w[j + 1], rwOf) || IsChar(w[j + 1], ';'));
    return !reference;
}

}  // namespace

std::string UnitDeclarationPlace(const std::string& fileName) {
    FileWords w(fileName);
    if (!w.Readable()) return fileName;
    for (size_t i = 0; w.Has(i + 1); ++i)
        if (IsReserved(w[i], rwUnit) && IsName(w[i + 1])) return Place(fileName, w, w[i + 1]);
    return fileName;
}

std::string TypeDeclarationPlace(const std::string& fileName, const std::string& typeName) {
    return TypeDeclarationPlaces(fileName, {typeName}).front();
}

// The file is read and lexed once, only as far as the last declaration
// found: a warning's place costs little even in a large unit.
std::vector<std::string> TypeDeclarationPlaces(const std::string& fileName, const std::vector<std::string>& typeNames) {
    std::vector<std::string> places(typeNames.size(), fileName);
    FileWords w(fileName);
    if (!w.Readable()) return places;
    std::vector<bool> found(typeNames.size(), false);
    size_t left = typeNames.size();
    for (size_t i = 0; left > 0 && w.Has(i); ++i) {
        if (!IsName(w[i])) continue;
        bool declares = false;
        bool asked = false;
        for (size_t k = 0; k < typeNames.size(); ++k) {
            if (found[k] || !SameText(w[i].text, typeNames[k])) continue;
            // Same name asked twice: both get the first declaration.
            if (!asked) declares = DeclaresStructuredType(w, i);
            asked = true;
            if (!declares) continue;
            places[k] = Place(fileName, w, w[i]);
            found[k] = true;
            --left;
        }
    }
    return places;
}

}  // namespace vessaro
