#pragma once
// The RTF of ordered and bullet lists: a stack of open lists, each indented
// 420 twips per nesting level, numbered or with a bullet of the Symbol font.

#include <memory>
#include <string>
#include <vector>

namespace vessaro {

class IqsRTFWriter;
class TqsHelp_FontTable;

struct TL1RTFList {
    static constexpr int kDefaultBullet = 183;

    int BulletCode = kDefaultBullet;
    int NextNumber = 1;
    bool Numbered = false;
    std::string BulletHex;  // two upper-case hexadecimal digits
    bool FirstItemWritten = false;
    int Indent = 0;  // twips
    std::string IndentText;
    IqsRTFWriter* Writer = nullptr;
};

class TL1RTFListBuilder {
public:
    static constexpr int kIndentPerLevel = 420;  // twips

    // The bullet font is registered in the font table, which must outlive
    // the builder.
    explicit TL1RTFListBuilder(TqsHelp_FontTable& fontTable);
    ~TL1RTFListBuilder();

    // The writer is required (assertion).
    void BeginNumberedList(int startNumber, IqsRTFWriter* writer);
    // The bullet is the character code the text gives (0 to 255); any other
    // text gives the default bullet, 183.
    void BeginBulletList(const std::string& bulletText, IqsRTFWriter* writer);
    // An item of the innermost list; a list must be open (assertion).
    void ListItem();
    // Closes the innermost list of either kind (assertion when none is open).
    void EndList();
    // Frees every open list and forgets the bullet font (between files).
    void Reset();

    int Depth() const { return static_cast<int>(lists_.size()); }

private:
    void PushList(std::unique_ptr<TL1RTFList> list, IqsRTFWriter* writer);
    void WriteListParagraphFormat(const TL1RTFList& list);
    void WriteIndents(const TL1RTFList& list);

    TqsHelp_FontTable& fontTable_;
    std::vector<std::unique_ptr<TL1RTFList>> lists_;
    int bulletFont_ = -1;
};

}  // namespace vessaro
