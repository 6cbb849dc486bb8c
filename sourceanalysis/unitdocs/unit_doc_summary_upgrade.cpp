/*
 * Walks a binary unit doc and splits the summary out of the description of each item that carries
 * tags. UpgradeSummaries drives the walk inside one logger task; the list helpers reach nested
 * items by passing Split, or a function that ends in Split, down to ForEachItem. The tags are
 * changed in place, so an exception part of the way leaves the earlier items already split.
 */
#include "sourceanalysis/unitdocs/unit_doc_summary_upgrade.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/doctags/summary_and_desc.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1UnitDoc_DTD_Versions";

void Split(const TqsUnitDocItem& item) {
    // An item without tags is left as it is.
    if (TJavaDocTags* tags = item.Tags()) SplitDescIntoSummary(*tags);
}

template <class Visit>
void ForEachItem(const TStringList& list, Visit visit) {
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = ItemAt<TqsUnitDocItem>(list, i);
        QS_ASSERT(item != nullptr, kUnit);
        visit(*item);
    }
}

// The overloads of every group of the list; the groups' own tags stay.
void SplitOverloads(const TStringList& groups) {
    ForEachItem(groups, [](const TqsUnitDocItem& group) {
        ForEachItem(static_cast<const TqsUnitDoc_MethodOrRoutineGroup&>(group).Overloads(), Split);
    });
}

void SplitClassOrInterface(const TqsUnitDocItem& item) {
    // The cast relies on this visitor being used just for the Classes and Interfaces lists.
    const auto& type = static_cast<const TqsUnitDoc_ClassOrInterface&>(item);
    Split(type);
    ForEachItem(type.Properties(), Split);
    SplitOverloads(type.MethodGroups());
    ForEachItem(type.Events(), Split);
}
}  // namespace

void UpgradeSummaries(TqsBinaryUnitDoc* binaryUnitDoc) {
    QS_ASSERT(binaryUnitDoc != nullptr, kUnit);
    Logger().BeginTask("Splitting <Summary> from <Desc> for unitdoc: " + binaryUnitDoc->Name());
    try {
        Split(*binaryUnitDoc);
        ForEachItem(binaryUnitDoc->Classes(), SplitClassOrInterface);
        ForEachItem(binaryUnitDoc->Interfaces(), SplitClassOrInterface);
        SplitOverloads(binaryUnitDoc->RoutineGroups());
        for (const TStringList* list : {&binaryUnitDoc->Types(), &binaryUnitDoc->Variables(),
                                        &binaryUnitDoc->Constants(), &binaryUnitDoc->ResourceStrings()})
            ForEachItem(*list, Split);
        // Success is noted only after the whole walk; a failure ends the task without it and
        // passes the exception on.
        Logger().TaskSucceeded();
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
}

}  // namespace vessaro
