// The class inspector's tree, glyphs and clicks.

#include "browser/class_inspector.h"

#include <algorithm>
#include <unordered_set>

#include "browser/navigation.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

// Builds the members of one class, its own and the inherited ones, as nodes a window can draw, and
// turns clicks on them into callbacks. Class, tab, visibility set and sort mode are the inputs:
// the setter of each reruns RebuildTree, which drops the nodes and the selection and walks up the
// ancestors through the symbol table. The tab glyphs depend on class and visibilities but not on
// tab or sort mode, so those two setters leave them alone. The table has to be set before a class
// is selected, since SetSymbolTable builds no nodes itself.
constexpr const char* kUnit = "browser/class_inspector";

// The low two bits of the information byte are the visibility, which also serves as the image
// index: a byte of 6 gives 2, public.
int VisibilityImage(std::uint8_t infoByte) { return infoByte & 3; }

bool IsTObject(const std::string& name) { return UpperCase(name) == "TOBJECT"; }

// Remembers the classes a walk up the ancestors passed; a class met again
// ends the walk with a warning.
class TAncestorWalk {
public:
    explicit TAncestorWalk(std::string start) : start_(std::move(start)) {}
    // True on the first visit to an entry. Entries are told apart by address, and the caller must
    // stop on false, or a chain A, B, A would be walked without end.
    bool Enter(const TL1OPascalSymbolTable_ClassOrInterface* entry) {
        if (visited_.insert(entry).second) return true;
        Logger().LogUserWarning("The ancestors of " + start_ + " form a cycle at " + entry->GetName() +
                                "; the walk up the ancestors stops there.");
        return false;
    }

private:
    std::string start_;
    std::unordered_set<const TL1OPascalSymbolTable_ClassOrInterface*> visited_;
};

}  // namespace

TClassInspectorModel::TClassInspectorModel() {
    // A new inspector shows the protected, public and published members.
    UpdateVisibilitySet(false, true, true, true);
}

void TClassInspectorModel::SetSymbolTable(TL1OPascalSymbolTable* table) {
    table_ = table;
    classItems_.Clear();
    comboIndex_ = -1;
    if (table_) {
        classItems_.Assign(table_->Classes());
    } else {
        nodes_.clear();
        selected_ = {};
    }
}

void TClassInspectorModel::SelectClass(const std::string& name) {
    className_ = name;
    // An index that already points at exactly this name is kept. Otherwise the first item equal
    // ignoring case is taken, and -1 stays when there is none.
    if (comboIndex_ < 0 || comboIndex_ >= classItems_.Count() || classItems_[comboIndex_] != name) {
        comboIndex_ = -1;
        for (int i = 0; i < classItems_.Count(); ++i)
            if (SameText(classItems_[i], name)) {
                comboIndex_ = i;
                break;
            }
    }
    if (!name.empty() && table_) {
        RebuildTree();
    } else {
        nodes_.clear();
        selected_ = {};
    }
    UpdateTabGlyphs();
    SetButtonClass(name);
}

void TClassInspectorModel::UpdateVisibilitySet(bool privateItems, bool protectedItems, bool publicItems,
                                               bool publishedItems) {
    // A code of 8 or more stands for no member of the set.
    const auto none = static_cast<TOPascal_Visibility>(8);
    const TOPascal_Visibilities set{privateItems ? TOPascal_Visibility::Private : none,
                                    protectedItems ? TOPascal_Visibility::Protected : none,
                                    publicItems ? TOPascal_Visibility::Public : none,
                                    publishedItems ? TOPascal_Visibility::Published : none};
    // The constructor comes through here before there is a table: the rebuild then just clears the
    // nodes, and the glyphs become 0.
    visibilities_ = set;
    RebuildTree();
    UpdateTabGlyphs();
}

void TClassInspectorModel::SetAlphabetically(bool value) {
    alphabetically_ = value;
    RebuildTree();
}

void TClassInspectorModel::TabChanged(int tab) {
    QS_ASSERT(tab >= 0 && tab < kInspectorTabCount, kUnit);
    // MembersOf, the bottom labels and the member callback go by this value, so it has to stay
    // within 0 to 2.
    activeTab_ = tab;
    RebuildTree();
}

const TStringList& TClassInspectorModel::MembersOf(const TL1OPascalSymbolTable_ClassOrInterface& entry) const {
    switch (activeTab_) {
        case 0:
            return entry.Properties();
        case 1:
            return entry.Methods();
        default:
            return entry.Events();
    }
}

bool TClassInspectorModel::Visible(std::uint8_t infoByte) const {
    return visibilities_.Contains(static_cast<TOPascal_Visibility>(infoByte & 3));
}

void TClassInspectorModel::RebuildTree() {
    // Clearing destroys the old nodes: paths and references taken before a rebuild no longer hold
    // after it.
    nodes_.clear();
    selected_ = {};
    if (!table_) return;
    if (alphabetically_)
        AddMembersAlphabetically();
    else
        AddMemberGroups();
    if (!nodes_.empty()) selected_ = {0, -1};
}

// Grouped: one bold node per class of the chain with visible members, in
// the order class, ancestor, ...; a class not in the table ends the chain
// and names itself in the bottom labels.
void TClassInspectorModel::AddMemberGroups() {
    TAncestorWalk walk(className_);
    std::string name = className_;
    for (;;) {
        const TL1OPascalSymbolTable_Class* entry = table_->FindClass(name);
        if (!entry) {
            additionalText_ = std::string("Additional ") + kInspectorKindWords[activeTab_] + " may be inherited from";
            additionalClassName_ = name;
            return;
        }
        // On a cycle the groups gathered so far stay in the tree.
        if (!walk.Enter(entry)) return;
        const TStringList& members = MembersOf(*entry);
        TInspectorNode group;
        group.Text = name;
        group.Bold = true;
        for (int i = 0; i < members.Count(); ++i) {
            const std::uint8_t info = InfoByteAt(members, i);
            if (!Visible(info)) continue;
            group.Children.push_back(TInspectorNode{members[i], false, VisibilityImage(info), info, {}});
        }
        // A class without visible members gets no node, but the walk still goes on to its
        // ancestor.
        if (!group.Children.empty()) nodes_.push_back(std::move(group));
        // Tested after the members are added, so TObject shows its own. Without this stop its
        // ancestor name would be looked up next and, when not found, be named in the bottom
        // labels.
        if (IsTObject(entry->GetName())) return;
        name = entry->AncestorName;
    }
}

// Alphabetical: every visible member of the chain as "member   (class)",
// sorted by the whole text ignoring case.
void TClassInspectorModel::AddMembersAlphabetically() {
    const TL1OPascalSymbolTable_ClassOrInterface* entry = table_->FindClass(className_);
    TAncestorWalk walk(className_);
    while (entry && walk.Enter(entry)) {
        const TStringList& members = MembersOf(*entry);
        for (int i = 0; i < members.Count(); ++i) {
            const std::uint8_t info = InfoByteAt(members, i);
            if (!Visible(info))
                continue;
            // NodeClicked takes owner and member back out of this text, so a change of its form,
            // as in "Create   (TFoo)", must be matched by EntryOwnerPart and EntryMemberPart.
            nodes_.push_back(
                TInspectorNode{members[i] + "   (" + entry->GetName() + ")", false, VisibilityImage(info), info, {}});
        }
        if (IsTObject(entry->GetName())) break;
        entry = entry->GetAncestor();
    }
    // The stable sort keeps texts that are equal ignoring case, such as overloads within one
    // class, in the order the walk found them.
    std::stable_sort(nodes_.begin(), nodes_.end(), [](const TInspectorNode& a, const TInspectorNode& b) {
        return CompareText(a.Text, b.Text) < 0;
    });
}

void TClassInspectorModel::UpdateTabGlyphs() {
    const TL1OPascalSymbolTable_Class* entry = table_ ? table_->FindClass(className_) : nullptr;
    // Without a table, or with a class the table does not hold, entry is null and all three glyphs
    // are 0.
    glyphs_[0] = entry && entry->InheritsPropertiesInVisibilities(visibilities_) ? 1 : 0;
    glyphs_[1] = entry && entry->InheritsMethodsInVisibilities(visibilities_) ? 1 : 0;
    glyphs_[2] = entry && entry->InheritsEventsInVisibilities(visibilities_) ? 1 : 0;
}

int TClassInspectorModel::TabGlyph(int tab) const {
    QS_ASSERT(tab >= 0 && tab < kInspectorTabCount, kUnit);
    return glyphs_[tab];
}

void TClassInspectorModel::SetButtonClass(const std::string& name) {
    buttonClassName_ = name;
    classTopicHint_ = "Show class topic for " + name;
    diagramTopicHint_ = "Show diagram for " + name;
}

void TClassInspectorModel::NodeClicked(TInspectorNodePath path) {
    if (path.top < 0 || path.top >= static_cast<int>(nodes_.size())) return;
    selected_ = path;
    const TInspectorNode& top = nodes_[static_cast<size_t>(path.top)];
    if (alphabetically_) {
        // Owner and member are copied before the callback: a handler that leads to SelectClass
        // clears nodes_, and top would then refer to a destroyed node.
        const std::string owner = EntryOwnerPart(top.Text);
        const std::string member = EntryMemberPart(top.Text);
        if (OnShowMemberTopic) OnShowMemberTopic(owner, member, activeTab_);
        return;
    }
    // In grouped mode a child is a member and its parent's text is the owner; a click on the class
    // node itself selects that class instead.
    if (path.child >= 0) {
        if (path.child >= static_cast<int>(top.Children.size())) return;
        const std::string member = top.Children[static_cast<size_t>(path.child)].Text;
        const std::string owner = top.Text;
        SetButtonClass(owner);
        if (OnShowMemberTopic) OnShowMemberTopic(owner, member, activeTab_);
        return;
    }
    const std::string name = top.Text;
    SetButtonClass(name);
    if (OnSelectClass) OnSelectClass(name);
}

void TClassInspectorModel::ShowClassTopicClicked() {
    if (OnSelectClass) OnSelectClass(buttonClassName_);
}

void TClassInspectorModel::ShowDiagramTopicClicked() {
    if (OnShowDiagram) OnShowDiagram(buttonClassName_);
}

}  // namespace vessaro
