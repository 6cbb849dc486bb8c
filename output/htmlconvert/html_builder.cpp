#include "output/htmlconvert/html_builder.h"

#include <algorithm>
#include <iterator>

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "output/htmlconvert/html_values.h"
#include "output/htmlconvert/page_ids_taken.h"
#include "output/htmlconvert/page_keeping.h"
#include "output/htmlconvert/page_link_lookups.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/styling/html_text.h"
#include "output/topics/link_translators.h"
#include "output/topics/topic_ids.h"
#include "output/topicstructure/auto_topic_ids.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

namespace {

constexpr const char* kPageLineEnd = "\r\n";
constexpr const char* kSplitObject =
    "<Object type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">";
constexpr const char* kIndexObject =
    "<OBJECT type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">";

// The page's values in the "Topic" object while it is written.
class TopicValuesScope {
public:
    TopicValuesScope(TqsTemplatoObject_HTMLTopic& topic, const std::string& id, const std::string& title)
        : topic_(topic) {
        topic_.Set(id + ".htm", id, title);
    }
    ~TopicValuesScope() { topic_.Clear(); }
    TopicValuesScope(const TopicValuesScope&) = delete;
    TopicValuesScope& operator=(const TopicValuesScope&) = delete;

private:
    TqsTemplatoObject_HTMLTopic& topic_;
};

// True when the element's content opens with a heading (H1 to H6), in a
// non-scrolling region or not; white space and comments before it aside.
bool OpensWithHeading(const TSGML_element& element) {
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        const TSGML_Item* item = element.GetSubItem(i);
        switch (item->GetKind()) {
            case kNodeComment:
            case kNodeProcessingInstruction:
                continue;
            case kNodeText:
                if (IsEmptyTrimmed(static_cast<const TSGML_Data*>(item)->Text)) continue;
                return false;
            case kNodeElement: {
                const auto& child = static_cast<const TSGML_element&>(*item);
                const std::string name = UpperCase(child.GetName());
                if (name == "NSR") return OpensWithHeading(child);
                return name.size() == 2 && name[0] == 'H' && name[1] >= '1' && name[1] <= '6';
            }
            default:
                return false;
        }
    }
    return false;
}

}  // namespace

TqsHTMLBuilder::TqsHTMLBuilder(const std::string& elementStyleTemplateFile, bool htmlHelp)
    : TqsBaseHTMLBuilder(elementStyleTemplateFile, htmlHelp) {}

TqsHTMLBuilder::~TqsHTMLBuilder() = default;

void TqsHTMLBuilder::RegisterElementProcessors() {
    TqsBaseHTMLBuilder::RegisterElementProcessors();
    using B = TqsHTMLBuilder;
    RegisterElementProcessor("Topic", &B::EP_Topic);
    RegisterElementProcessor("TopicEx", &B::EP_TopicEx);
    RegisterElementProcessor("TopicBook", [this](TSGML_element* e) { ProcessTopicBook(e); });
    RegisterElementProcessor("ClassTopic", &B::EP_ClassTopic);
    RegisterElementProcessor("PropertyTopic", &B::EP_MemberTopic);
    RegisterElementProcessor("EventTopic", &B::EP_MemberTopic);
    RegisterElementProcessor("WT", &B::EP_WT);
    for (const char* name : {"QSHelpSource", "WriteToFile", "BrowseSequence"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { ProcessSubItems(e); });
    // Contents entries are the contents writers' to make; a page shows none of them.
    for (const char* name :
         {"ColorDef", "TopicLink", "Contents", "Default", "TOCLinkGenerator", "TopicFileLink", "CategoryTOC"})
        RegisterElementProcessor(name, [this](TSGML_element* e) { IgnoreElement(e); });
}

std::vector<std::string> TqsHTMLBuilder::TakeSavedFiles(std::size_t from) {
    from = std::min(from, savedFiles_.size());
    std::vector<std::string> taken(std::make_move_iterator(savedFiles_.begin() + static_cast<std::ptrdiff_t>(from)),
                                   std::make_move_iterator(savedFiles_.end()));
    savedFiles_.resize(from);
    return taken;
}

void TqsHTMLBuilder::BeginConversion(const THTMLConversion& conversion, bool mainBuilder) {
    SetTopicStructure(conversion.TopicStructure);
    SetOutputDirectory(conversion.OutputDirectory);
    SetPageWriter(conversion.PageWriter);
    // The first build of an output writes its pages before anything else
    // has made their directory.
    if (mainBuilder && !conversion.OutputDirectory.empty()) {
        L1CreateDirectoryIfNotExists(conversion.OutputDirectory, false, "");
        WriteStylesheet(conversion);
    }
    linkTranslator_ = conversion.LinkTranslator;
    pagesWritten_.clear();
    PageTemplates().BindWriter(GetWriter().get());
}

void TqsHTMLBuilder::WriteStylesheet(const THTMLConversion& conversion) {
    // One file every page links: a style block in each page made the help
    // compiler's work and the help file several times larger.
    const std::optional<std::string> text = PageTemplates().TextOf("Stylesheet");
    if (!text) return;
    const std::string path = JoinPath(conversion.OutputDirectory, kPageStylesheetFile);
    SavePageText(*text, path);
    if (IsHTMLHelp() && conversion.HelpCompilerTextSourceFiles) conversion.HelpCompilerTextSourceFiles->push_back(path);
}

void TqsHTMLBuilder::ConvertTopicFiles(const THTMLConversion& conversion) {
    BeginConversion(conversion, true);
    for (const std::string& file : conversion.TopicFiles) {
        ProcessMessagesAndCheckBreak();
        ConvertOneTopicFile(conversion, file);
    }
}

void TqsHTMLBuilder::ConvertOneTopicFile(const THTMLConversion& conversion, const std::string& file) {
    // Reported when the topic structure was built; the others still get their pages.
    if (conversion.TopicStructure && conversion.TopicStructure->IsUnreadableTopicFile(file)) return;
    firstTopic_ = true;
    currentTopicFile_ = conversion.TopicStructure ? conversion.TopicStructure->FindTopicFileByFullName(file) : nullptr;
    try {
        ConvertFile(file, "");
    } catch (...) {
        currentTopicFile_ = nullptr;
        throw;
    }
    currentTopicFile_ = nullptr;
    // A file without a topic page (a master topic file of books and
    // generated contents links) gets no page: it would be a blank one in the
    // help file, which nothing links to.
    if (IsHTMLHelp() && !firstTopic_) {
        Write("</Body></HTML>");
        const std::string saved = SaveHTMLFile(ExtractFileNameOnly(file));
        savedFiles_.push_back(saved);
        if (conversion.HelpCompilerTextSourceFiles) conversion.HelpCompilerTextSourceFiles->push_back(saved);
    }
}

void TqsHTMLBuilder::BeforeProcessing() {
    TqsBaseHTMLBuilder::BeforeProcessing();
    PrepareElementStyling();
    BindColorizers(linkTranslator_);
    firstTopic_ = true;
    StartOfOutput();
}

void TqsHTMLBuilder::ProcessRoot(TSGML_element* root) {
    // Topic files get the automatic ids their topic structure gave; a tree
    // handed over without a file (an editor's document) is left as it is.
    if (!SourceFileName().empty()) AssignAutoTopicIDs(SourceFileName(), *root);
    TqsBaseHTMLBuilder::ProcessRoot(root);
    EndOfOutput();
}

void TqsHTMLBuilder::EP_Topic(TSGML_element* element) { ProcessTopic(element, element->GetAttributeValue("Title")); }

void TqsHTMLBuilder::EP_TopicEx(TSGML_element* element) { ProcessTopicEx(element, element->FindSubElement("Title", 1)); }

void TqsHTMLBuilder::ProcessTopic(TSGML_element* element, const std::string&) {
    ProcessMessagesAndCheckBreak();
    EnsureElementID(element);
    WriteTopicPage(element, element->GetAttributeValue("ID"));
}

void TqsHTMLBuilder::ProcessTopicEx(TSGML_element* element, TSGML_element*) {
    ProcessMessagesAndCheckBreak();
    EnsureElementID(element);
    WriteTopicExPage(element, element->GetAttributeValue("ID"));
}

void TqsHTMLBuilder::ProcessTopicBook(TSGML_element* element) { ProcessSubItems(element); }

void TqsHTMLBuilder::EP_ClassTopic(TSGML_element* element) {
    WriteTopicPage(element, ClassTopicID(element->GetAttributeValue("Name")));
}

void TqsHTMLBuilder::EP_MemberTopic(TSGML_element* element) {
    WriteTopicPage(element, MemberTopicID(element->GetAttributeValue("Class"), element->GetAttributeValue("Name")));
}

void TqsHTMLBuilder::EP_WT(TSGML_element* element) {
    if (const std::string id = element->GetAttributeValue("ID"); !id.empty()) WriteTopicPage(element, id);
}

void TqsHTMLBuilder::WriteTopicPage(TSGML_element* element, const std::string& id) { WritePage(element, id, false); }

void TqsHTMLBuilder::WriteTopicExPage(TSGML_element* element, const std::string& id) { WritePage(element, id, true); }

void TqsHTMLBuilder::WritePage(TSGML_element* element, const std::string& id, bool extended) {
    // The page file is named by the id as a browser reads it from an href.
    const std::string pageID = ExpandedValue(id);
    if (!IsPageID(pageID)) {
        Logger().LogUserWarning("The topic \"" + id +
                                "\" gets no page: its id would put the page outside the output directory.");
        return;
    }
    // A second topic of the same id was warned of and left out when the
    // topic structure was built: its page would replace the kept topic's
    // (plain HTML) or put a second file of that name into the help file.
    if (!IsKeptTopic(id)) return;
    std::string taken = UpperCase(pageID);
    if ((pagesTakenBefore_ && pagesTakenBefore_->Contains(taken)) || !pagesWritten_.insert(std::move(taken)).second)
        return;
    // Plain HTML with the page's questions noted: the memo hears of the
    // page, which may stand as the last build wrote it.
    PageLinkLookups* const lookups = IsHTMLHelp() ? nullptr : currentPageLinkLookups;
    int page = -1;
    if (lookups) {
        std::string digest = TopicPageDigest(*element, id);
        if (pageDepth_ == 0 && keptPages_ && standingPages_) {
            std::string path = PagePath(pageID);
            if (const std::optional<std::vector<std::string_view>> asked = keptPages_->Stands(id, digest, path)) {
                lookups->KeptPage(id, std::move(digest), *asked);
                ++pagesBegun_;
                savedFiles_.push_back(path);
                standingPages_->emplace_back(PagesInSink(), std::move(path));
                return;
            }
        }
        page = lookups->BeginPage(id, std::move(digest));
    }
    // What went into the page besides its topic: a page made inside it, a
    // picture, a file read or looked for.
    const int begun = ++pagesBegun_;
    const int pictures = picturesWritten_;
    const auto* notes = dynamic_cast<const DeferredFileLog*>(ActiveBuildFileLog());
    const size_t notesBefore = notes ? notes->Notes().size() : 0;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(pageDepth_);
    sectionDepth_ = 0;
    currentTopicID_ = id;
    if (!IsHTMLHelp()) GetWriter()->Reset();
    std::string title;
    if (extended) {
        title = RawTextOf(element->FindSubElement("Title", 1));
    } else {
        title = element->GetAttributeValue("Title");
    }
    TqsTemplatoEngine_HTMLConvertHelper& templates = PageTemplates();
    TopicValuesScope values(templates.Topic(), id, title);
    const std::string file = id.find(".htm") == std::string::npos ? id + ".htm" : id;
    if (!IsHTMLHelp() || firstTopic_) {
        templates.Run("HTMLHeader_BeforeTitle");
        Write(HTMLTransliterate(title));
        templates.Run("HTMLHeader_AfterTitle");
    }
    if (IsHTMLHelp()) {
        if (firstTopic_) {
            Write("<Script Language=\"JScript\">location.href ='" + ScriptStringText(ExpandedValue(file)) +
                  "';</Script>");
            firstTopic_ = false;
        }
        Write(std::string(kSplitObject) + "\t<param name=\"New HTML file\" value=\"" + HTMLAttributeText(file) +
              "\">\t<param name=\"New HTML title\" value=\"" + HTMLAttributeText(title) + "\"></OBJECT>");
        WriteKeywordObject(element);
    }
    if (extended) {
        if (!templates.Run("BeforeTopicTitle")) Write("<H2>");
        Write(HTMLTransliterate(title));
        if (!templates.Run("AfterTopicTitle")) Write("</H2>");
    } else if (!IsEmptyTrimmed(title) && !OpensWithHeading(*element)) {
        // A topic written without a heading gets its title as one, as the
        // generated topics open with, when the page template says how.
        templates.Run("TopicHeading");
    }
    ProcessSubItems(element);
    if (extended && !IsHTMLHelp() &&
        (!element->GetAttributeValue("K").empty() || !element->GetAttributeValue("A").empty()))
        WriteRelatedTopics(id);
    if (IsHTMLHelp()) {
        templates.Run("HTMLHelpFooter");
    } else {
        templates.Run("HTMLFooter");
        savedFiles_.push_back(SaveHTMLFile(pageID));
        GetWriter()->Reset();
        if (lookups)
            lookups->EndPage(page, notes && pageDepth_ == 1 && begun == pagesBegun_ && pictures == picturesWritten_ &&
                                       notes->Notes().size() == notesBefore);
    }
}

bool TqsHTMLBuilder::IsKeptTopic(const std::string& id) {
    if (!TopicStructure() || !currentTopicFile_) return true;
    const IntfPtr<IQ4RTOC_Topic> kept = TopicStructure()->FindTopic(id);
    const IntfPtr<IQ4RTOC_Topic> own = currentTopicFile_->FindTopic(id);
    const bool isKept = !kept || !own || kept.get() == own.get();
    NoteTopicKept(id, isKept);
    return isKept;
}

void TqsHTMLBuilder::WriteKeywordObject(TSGML_element* element) {
    std::string items;
    for (const auto& [attribute, parameter] : {std::pair{"K", "Keyword"}, std::pair{"A", "ALink Name"}})
        for (const std::string& keyword : SplitKeywords(element->GetAttributeValue(attribute)))
            items += std::string("  <param name=\"") + parameter + "\" value=\"" + HTMLEscapedText(keyword) +
                     "\">" + kPageLineEnd;
    if (!items.empty()) Write(std::string(kIndexObject) + kPageLineEnd + items + "</OBJECT>" + kPageLineEnd);
}

void TqsHTMLBuilder::WriteRelatedTopics(const std::string& id) {
    if (!currentTopicFile_) return;
    const IntfPtr<IQ4RTOC_Topic> topic = currentTopicFile_->FindTopic(id);
    if (!topic) return;
    TQ4RTOC_TopicList related;
    topic->CollectRelatedTopics(related);
    NoteRelatedTopics(id, related);
    std::string lines;
    for (const IntfPtr<IQ4RTOC_Topic>& other : related) {
        const std::string otherID = other->GetID();
        // A topic without a page of its own gets no link.
        if (!IsPageID(ExpandedValue(otherID))) continue;
        lines += "<a href=\"" + HTMLAttributeText(otherID) + ".htm\">" + HTMLTransliterate(other->GetTitle()) +
                 "</a><br>";
    }
    if (!lines.empty()) Write("<h4>Related Topics</h4>" + lines);
}

}  // namespace vessaro
