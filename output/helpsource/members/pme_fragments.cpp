// Looking up and writing the fragment templates of the member lists.

#include "output/helpsource/members/pme_fragments.h"

#include "foundation/logging/logger.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/pme_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"

namespace vessaro {

TqsPMEFragments::TqsPMEFragments(std::string kind, bool forInterface)
    : kind_(std::move(kind)), forInterface_(forInterface) {}

std::string TqsPMEFragments::CurrentHeaderName() const {
    return "pmeSmallHeader_" + kind_ + "InCurrent" + OwnerKind();
}

std::string TqsPMEFragments::DerivedHeaderName() const {
    // The kind Method with an interface owner gives pmeSmallHeader_MethodInDerivedInterface.
    return "pmeSmallHeader_" + kind_ + "InDerived" + OwnerKind();
}

std::string TqsPMEFragments::EntryName() const { return "pmeEntry_" + kind_ + "In" + OwnerKind(); }

// Has to run before the Write methods, which do not call it themselves: without it their template
// pointers are null and they write the fixed texts.
void TqsPMEFragments::LookUp(TqsVessaro_TemplatoEngine& engine) {
    if (lookedUp_) return;
    auto find = [&engine](const std::string& name) {
        TqsCompiledTemplate* found = engine.FindTemplate(name);
        if (!found) Logger().LogUserWarning("Unable to find template fragment: " + name + " in template file.");
        return found;
    };
    currentHeader_ = find(CurrentHeaderName());
    derivedHeader_ = find(DerivedHeaderName());
    entry_ = find(EntryName());
    // Set even if a template was not found, so that the warning is not repeated for each further
    // list until Reset.
    lookedUp_ = true;
}

// Clears the pointers along with the flag, so that a Write call made before the next LookUp uses
// the fixed text and not a template found earlier.
void TqsPMEFragments::Reset() {
    lookedUp_ = false;
    currentHeader_ = nullptr;
    derivedHeader_ = nullptr;
    entry_ = nullptr;
}

const std::string& TqsPMEFragments::SectionName(TqsVessaro_TemplatoEngine& engine) const {
    THelpSourceMemberObjects& members = engine.Members();
    // Gives the name last set on the shared owner object, so the caller must set the section's
    // class or interface before it writes a header.
    return forInterface_ ? members.PMEInterface().GetName() : members.PMEClass().GetName();
}

void TqsPMEFragments::WriteCurrentHeader(TqsVessaro_TemplatoEngine& engine) {
    if (currentHeader_)
        currentHeader_->Execute();
    else
        engine.OutputText("In " + SectionName(engine));
}

void TqsPMEFragments::WriteDerivedHeader(TqsVessaro_TemplatoEngine& engine) {
    if (derivedHeader_)
        derivedHeader_->Execute();
    else
        engine.OutputText("Derived from " + SectionName(engine));
}

void TqsPMEFragments::WriteEntry(TqsVessaro_TemplatoEngine& engine) {
    // The replacement text is the same for every entry and does not include the member's name.
    if (entry_)
        entry_->Execute();
    else
        engine.OutputText("template bug: Item name");
}

}  // namespace vessaro
