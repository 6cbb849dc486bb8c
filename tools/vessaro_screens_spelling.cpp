// The spelling windows as vessaro-screens shows them, with US English from
// the system's dictionaries when installed (a fixed list otherwise).

#include "tools/vessaro_screens_spelling.h"

#include <QApplication>
#include <QListWidget>

#include "editors/qt/spelling_dialogs.h"
#include "platform/hunspell_engine.h"

namespace vessaro::screens {

namespace {

// Builds the check, options and thesaurus dialogs with sample content and saves each as a PNG.
// Each function first asks the spelling engine for US English data and keeps fixed sample content
// when the engine has none to offer. All three share one set of dictionary places, built on first
// use and kept for the run, and finish in SaveDialog, which shows the window without a modal loop,
// lets events run and reports whether the file was written.
const SpellingPlaces& Places() {
    static const SpellingPlaces places = DefaultSpellingPlaces("/nowhere");
    return places;
}

bool SaveDialog(QWidget& widget, const QString& file) {
    widget.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return widget.grab().save(file, "PNG");
}

}  // namespace

bool SpellCheckDialogPicture(const QString& file) {
    std::vector<std::string> suggestions = {"receive", "relieve", "reverie"};
    // The fixed list survives only when no checker opens. An opened checker replaces it with
    // whatever it suggests, even an empty list.
    if (const auto checker = TheSpellingEngine().OpenChecker(Places(), "en_US")) suggestions = checker->Suggest("recieve");
    TSpellCheckDialog dialog;
    dialog.Present({"recieve", suggestions, 12, 24});
    return SaveDialog(dialog, file);
}

bool SpellOptionsPicture(const QString& file) {
    std::vector<std::string> languages = TheSpellingEngine().Languages(Places());
    // Keeps the list from being blank on a machine without dictionaries, and matches the en_US
    // passed as the chosen language below.
    if (languages.empty()) languages = {"en_US"};
    TSpellOptionsDialog dialog({{"en_US", ""}, languages, {"Vessaro", "TSmplShape", "WinHelp"}});
    dialog.resize(420, 300);
    return SaveDialog(dialog, file);
}

bool ThesaurusPicture(const QString& file) {
    std::vector<ThesaurusMeaning> meanings = {{"(adj) large", {"large", "huge", "vast"}}, {"(adj) important", {"significant"}}};
    // As with the checker, an opened thesaurus replaces the sample meanings completely, even if it
    // finds nothing for the word.
    if (const auto thesaurus = TheSpellingEngine().OpenThesaurus(Places(), "en_US")) meanings = thesaurus->Lookup("big");
    TThesaurusDialog dialog("big", meanings);
    return SaveDialog(dialog, file);
}

}  // namespace vessaro::screens
