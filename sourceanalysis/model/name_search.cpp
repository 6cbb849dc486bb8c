/*
 * Looks up and inserts names in sorted string lists, ordered by the list's own Compare, and
 * compares texts with their white space removed. The uniqueness test builds on the bisection,
 * whereas insertion runs its own search for the first entry that is not smaller. The lists must
 * already be sorted by that comparison, because nothing here sorts or checks them.
 */
#include "sourceanalysis/model/name_search.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

int BisectNameList(const TStringList* list, std::string_view name) {
    if (!list) return -1;
    int low = 0;
    int high = list->Count() - 1;
    while (low <= high) {
        const int probe = (low + high) / 2;
        const int c = list->Compare(list->Strings(probe), name);
        if (c == 0) return probe;
        if (c < 0)
            low = probe + 1;
        else
            high = probe - 1;
    }
    return -1;
}

bool IsUniqueNameInSortedList(const TStringList* list, std::string_view name) {
    const int index = BisectNameList(list, name);
    if (index < 0) return false;
    if (index > 0 && list->Compare(list->Strings(index - 1), name) == 0) return false;
    if (index + 1 < list->Count() && list->Compare(list->Strings(index + 1), name) == 0) return false;
    return true;
}

int InsertSorted(TStringList& list, std::string name, TObject* object) {
    int low = 0;
    int high = list.Count();
    while (low < high) {
        const int middle = (low + high) / 2;
        // Only a smaller entry moves low, so equal ones stay to the right: for B into A, B, B, C
        // the probes 2, 1 and 0 leave low at 1, before both.
        if (list.Compare(list.Strings(middle), name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    list.Insert(low, std::move(name), object);
    return low;
}

std::string RemoveSignatureWhiteSpace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ') result += c;
    return result;
}

bool SameSignatureIgnoringWhiteSpace(std::string_view a, std::string_view b) {
    return AnsiSameText(RemoveSignatureWhiteSpace(a), RemoveSignatureWhiteSpace(b));
}

}  // namespace vessaro
