// A window's spell checker: live marks on its memo.

#include "editors/xml/memo_spell_checker.h"

#include "editors/xml/xml_editor_data_module.h"

namespace vessaro {

TSyntaxMemoAddictSpell::TSyntaxMemoAddictSpell(TdmQ4RXMLEditor& module) : module_(module) {}

// The listener set in AttachMemo captures this checker, so it is taken off here, before a memo
// that lives longer could call it.
TSyntaxMemoAddictSpell::~TSyntaxMemoAddictSpell() { AttachMemo(nullptr); }

void TSyntaxMemoAddictSpell::AttachMemo(TqsSyntaxMemo* memo) {
    if (memo_) {
        memo_->SetSpellingListener(nullptr);
        memo_->SetMisspelledRanges({});
        module_.DetachChecker(*memo_);
    }
    memo_ = memo;
    if (!memo_) return;
    module_.AttachChecker(*memo_, *this);
    memo_->SetSpellingListener([this] { Recheck(); });
    Recheck();
}

void TSyntaxMemoAddictSpell::SetLiveSpelling(bool on) {
    live_ = on;
    if (!live_ && memo_) memo_->SetMisspelledRanges({});
    // With live spelling off this call returns at once; with it on it marks the present text
    // without waiting for a change.
    Recheck();
}

void TSyntaxMemoAddictSpell::ReloadConfiguration() { Recheck(); }

void TSyntaxMemoAddictSpell::Recheck() {
    if (!memo_ || !live_) return;
    // Without a dictionary, live spelling goes off both here and on the memo. Later text changes
    // then stop at the guard above, until SetLiveSpelling(true) tries the dictionary again.
    if (!module_.EnsureDictionary()) {
        live_ = false;
        memo_->SetLiveSpelling(false);
        memo_->SetMisspelledRanges({});
        return;
    }
    std::vector<MisspelledRange> ranges;
    for (const TextWord& word : module_.MisspelledWords(memo_->GetText())) ranges.push_back({word.start, word.length});
    memo_->SetMisspelledRanges(std::move(ranges));
}

}  // namespace vessaro
