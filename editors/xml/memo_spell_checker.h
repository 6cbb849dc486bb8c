#pragma once
// TSyntaxMemoAddictSpell: an editor window's own spell checker. Its live
// control is the window's memo; with live spelling on it keeps the memo's
// misspelled ranges up to date as the text changes (the Qt memo paints
// them as a red wavy underline). The dictionary and the configuration are
// the data module's.

#include "editors/memo/syntax_memo.h"

namespace vessaro {

class TdmQ4RXMLEditor;

class TSyntaxMemoAddictSpell {
public:
    explicit TSyntaxMemoAddictSpell(TdmQ4RXMLEditor& module);
    ~TSyntaxMemoAddictSpell();
    TSyntaxMemoAddictSpell(const TSyntaxMemoAddictSpell&) = delete;
    TSyntaxMemoAddictSpell& operator=(const TSyntaxMemoAddictSpell&) = delete;

    // Makes the memo the live control (nullptr: none); the memo must
    // outlive the attachment.
    void AttachMemo(TqsSyntaxMemo* memo);
    TqsSyntaxMemo* Memo() const { return memo_; }
    TdmQ4RXMLEditor& Module() const { return module_; }

    bool LiveSpelling() const { return live_; }
    // On: marks the memo's misspelled words now and after every change;
    // off: clears the marks.
    void SetLiveSpelling(bool on);
    // The configuration changed: the module re-reads it, the marks are
    // recomputed.
    void ReloadConfiguration();
    // Recomputes the memo's marks (nothing when live spelling is off).
    void Recheck();

private:
    TdmQ4RXMLEditor& module_;
    TqsSyntaxMemo* memo_ = nullptr;
    bool live_ = false;
};

}  // namespace vessaro
