#pragma once
// The class inspector without its window: the members of one class with
// those it inherits, by kind (the tabs), filtered by visibility, grouped by
// class along the ancestors or as one alphabetical list; the tab glyphs,
// the bottom labels, the speed buttons' class and what a click on a node
// does. The window draws the tree this model builds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

class TL1OPascalSymbolTable;
class TL1OPascalSymbolTable_ClassOrInterface;

inline constexpr const char* kClassInspectorCaption = "ClassInspector";
inline constexpr int kInspectorTabCount = 3;
inline constexpr const char* kInspectorTabCaptions[kInspectorTabCount] = {"Properties", "Methods", "Events"};
// A class that is not in the table stops the walk up the ancestors.
inline constexpr const char* kInspectorKindWords[kInspectorTabCount] = {"properties", "methods", "events"};

// A node of the inspector's tree: a class (grouped mode, bold, no image)
// or a member with its information byte as data and the image of its
// visibility (0 private, 1 protected, 2 public, 3 published).
struct TInspectorNode {
    std::string Text;
    bool Bold = false;
    int Image = -1;
    std::uint8_t Data = 0;
    std::vector<TInspectorNode> Children;
};

// Which node: a top-level index and, for a member under a class node, the
// child's index (-1: the top-level node itself).
struct TInspectorNodePath {
    int top = -1;
    int child = -1;
};

class TClassInspectorModel {
public:
    TClassInspectorModel();

    // The combo's items become the table's classes; without a table the
    // combo and the tree are emptied. The table is not owned.
    void SetSymbolTable(TL1OPascalSymbolTable* table);
    TL1OPascalSymbolTable* SymbolTable() const { return table_; }

    void SelectClass(const std::string& name);
    // The four check boxes (private, protected, public, published).
    void UpdateVisibilitySet(bool privateItems, bool protectedItems, bool publicItems, bool publishedItems);
    void SetAlphabetically(bool value);
    void TabChanged(int tab);
    void RebuildTree();
    void UpdateTabGlyphs();
    void SetButtonClass(const std::string& name);

    // A click (or Enter or Space) on the node; nothing when it is none.
    void NodeClicked(TInspectorNodePath path);
    void ShowClassTopicClicked();
    void ShowDiagramTopicClicked();

    const TStringList& ClassItems() const { return classItems_; }
    int ComboIndex() const { return comboIndex_; }
    const std::string& ClassName() const { return className_; }
    TOPascal_Visibilities VisibilitySet() const { return visibilities_; }
    bool Alphabetically() const { return alphabetically_; }
    int ActiveTab() const { return activeTab_; }
    const std::vector<TInspectorNode>& Nodes() const { return nodes_; }
    TInspectorNodePath Selected() const { return selected_; }
    void Select(TInspectorNodePath path) { selected_ = path; }
    int TabGlyph(int tab) const;
    const std::string& AdditionalText() const { return additionalText_; }
    const std::string& AdditionalClassName() const { return additionalClassName_; }
    const std::string& ButtonClassName() const { return buttonClassName_; }
    const std::string& ClassTopicHint() const { return classTopicHint_; }
    const std::string& DiagramTopicHint() const { return diagramTopicHint_; }

    std::function<void(const std::string& name)> OnSelectClass;
    // Owner, member, kind: 0 properties, 1 methods, 2 events.
    std::function<void(const std::string& owner, const std::string& member, int kind)> OnShowMemberTopic;
    std::function<void(const std::string& name)> OnShowDiagram;

private:
    const TStringList& MembersOf(const TL1OPascalSymbolTable_ClassOrInterface& entry) const;
    bool Visible(std::uint8_t infoByte) const;
    void AddMemberGroups();
    void AddMembersAlphabetically();

    TL1OPascalSymbolTable* table_ = nullptr;
    TStringList classItems_;
    int comboIndex_ = -1;
    std::string className_;
    TOPascal_Visibilities visibilities_;
    bool alphabetically_ = false;
    int activeTab_ = 0;
    std::vector<TInspectorNode> nodes_;
    TInspectorNodePath selected_;
    int glyphs_[kInspectorTabCount] = {};
    std::string additionalText_;
    std::string additionalClassName_;
    std::string buttonClassName_;
    std::string classTopicHint_ = "Show class topic";
    std::string diagramTopicHint_ = "Show diagram topic";
};

}  // namespace vessaro
