// The user's texts about missing dictionaries.

#include "foundation/spelling/spell_checker.h"

namespace vessaro {

// The language is inserted unchanged, but the package is a fixed example: a message about "de_DE"
// names hunspell-en-us too.
std::string NoDictionaryMessage(const std::string& language) {
    return "No spelling dictionary found for \"" + language +
           "\". Install one, for example the Debian package hunspell-en-us.";
}

// As above, only the quoted language varies.
std::string NoThesaurusMessage(const std::string& language) {
    return "No thesaurus found for \"" + language + "\". Install one, for example the Debian package mythes-en-us.";
}

}  // namespace vessaro
