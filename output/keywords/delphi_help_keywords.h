#pragma once
// The keyword file of a WinHelp build (".KWF"): the K and B keywords of every
// topic of the help-source topic files, each with its topic's title and id,
// sorted and written as records in padded blocks of 8192 bytes. A record is
// the keyword, a kind byte (0 K, 1 B), the title and the id, each text
// after a length byte; B keywords come first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vessaro {

class TSGML_DTD_Element;
class TSGML_element;

struct TqsDelphiHelpKeyword {
    static constexpr std::uint8_t kKKeyword = 0;
    static constexpr std::uint8_t kBKeyword = 1;

    std::string Keyword;
    std::uint8_t Kind = kKKeyword;
    std::string TopicTitle;
    std::string TopicID;

    // Length byte, keyword, kind, length byte, title, length byte, id.
    std::string Record() const;
};

class TqsDelphiHelpKeywords {
public:
    static constexpr std::int32_t kBlockSize = 8192;
    // What a length byte can count.
    static constexpr std::size_t kMaximumTextLength = 255;

    // The help-source schema must know the four topic elements and no
    // "MethodTopic" (assertions).
    TqsDelphiHelpKeywords();
    ~TqsDelphiHelpKeywords();

    // Loads the file against the help-source schema and collects its keywords.
    void AddTopicFile(const std::string& fileName);
    // A topic element (Topic, ClassTopic, PropertyTopic, EventTopic) gives
    // its keywords and is not searched further; any other element passes the
    // search on to its children.
    void CollectKeywords(TSGML_element* element);
    // K and B split at ";", pieces trimmed, empty ones skipped. The texts are
    // written in Windows-1252 (UTF8ToAnsi: "?" for a character it lacks). A
    // text longer than 255 bytes is cut to fit its length byte, with a user
    // warning.
    void AddTopicKeywords(const std::string& title, const std::string& id, const std::string& k,
                          const std::string& b);
    // Sorts both lists by keyword ignoring case and writes the file: B
    // keywords, then K keywords, in blocks no record crosses.
    void WriteKeywordFile(const std::string& fileName);

    const std::vector<TqsDelphiHelpKeyword>& BKeywords() const { return bKeywords_; }
    const std::vector<TqsDelphiHelpKeyword>& KKeywords() const { return kKeywords_; }

private:
    bool IsTopicElement(const TSGML_element& element) const;

    std::vector<TqsDelphiHelpKeyword> bKeywords_;
    std::vector<TqsDelphiHelpKeyword> kKeywords_;
    std::vector<const TSGML_DTD_Element*> topicTypes_;
};

// The text cut to at most maximum bytes; a UTF-8 sequence the cut would
// split goes whole.
std::string CutToLength(const std::string& text, std::size_t maximum);

}  // namespace vessaro
