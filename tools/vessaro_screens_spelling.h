#pragma once
// vessaro-screens' pictures of the spelling windows.

#include <QString>

namespace vessaro::screens {

// The check dialog on "recieve" with the dictionary's suggestions.
bool SpellCheckDialogPicture(const QString& file);
// The options dialog with the dictionaries found and a personal word list.
bool SpellOptionsPicture(const QString& file);
// The thesaurus dialog on "big".
bool ThesaurusPicture(const QString& file);

}  // namespace vessaro::screens
