// The doc-tag objects: each takes the texts of one tag of its type.

#include "output/helpsource/doc_tag_objects.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "output/helpsource/see_also_links.h"
#include "output/helpsource/vessaro_templato_engine.h"

namespace vessaro {

namespace {

// Holds the values of the current documentation tag while a declaration's tags are enumerated. The
// enumerator calls SetFromTag, which asserts the tag's type and stores its texts, then runs a
// template whose queries read them back. Most objects copy the strings, but the constraint keeps a
// pointer to the tag.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";

}  // namespace

TqsTemplatoLanguage_Constraint::TqsTemplatoLanguage_Constraint() {
    RegisterTextQuery("Content", [this] {
        // Reads through the kept pointer, so the tag must live until Reset or the next SetFromTag.
        if (GetTag()) OutputDocText(GetTag()->Content);
    });
    SortMembers();
}

void TqsTemplatoLanguage_Constraint::SetFromTag(const TJavaDocTag& tag, int) {
    QS_ASSERT(tag.TagType == TJavaDocTagType::Precondition || tag.TagType == TJavaDocTagType::Postcondition, kUnit);
    KeepTag(tag);
}

TqsTemplatoLanguage_DocumentedParameter::TqsTemplatoLanguage_DocumentedParameter() {
    RegisterTextQuery("Name", [this] { OutputDocText(name_); });
    RegisterTextQuery("Description", [this] { OutputDocText(description_); });
    SortMembers();
}

void TqsTemplatoLanguage_DocumentedParameter::SetFromTag(const TJavaDocTag& tag, int) {
    // ExpectedType is virtual, so this one setter also checks the tags of enumeration values and
    // exceptions.
    QS_ASSERT(tag.TagType == ExpectedType(), kUnit);
    name_ = tag.Name;
    description_ = tag.Content;
}

void TqsTemplatoLanguage_DocumentedParameter::Reset() {
    name_.clear();
    description_.clear();
}

TqsTemplatoLanguage_SingleTextTag::TqsTemplatoLanguage_SingleTextTag(const char* queryName, TJavaDocTagType type,
                                                                     const char* className)
    : type_(type), className_(className) {
    // QueryText is called when the query runs, not during construction, so an override such as
    // that of SeeAlso is reached.
    RegisterTextQuery(queryName, [this] { OutputDocText(QueryText()); });
    SortMembers();
}

void TqsTemplatoLanguage_SingleTextTag::SetFromTag(const TJavaDocTag& tag, int) {
    QS_ASSERT(tag.TagType == type_, kUnit);
    text_ = tag.Content;
}

std::string TqsTemplatoLanguage_SeeAlso::QueryText() const {
    // Resolved at each query against the engine's unit structure; GetText still gives the raw
    // content.
    return SeeAlsoHelpSource(GetText(), HelpSourceEngine().GetUnitStructure());
}

TqsTemplatoLanguage_Example::TqsTemplatoLanguage_Example() {
    RegisterTextQuery("Content", [this] { OutputDocText(content_); });
    RegisterTextQuery("Index", [this] { Output(std::to_string(index_)); });
    RegisterTextQuery("Title", [this] { OutputDocText(title_); });
    RegisterBooleanQuery("HasTitle", [this] { return !title_.empty(); });
    SortMembers();
}

void TqsTemplatoLanguage_Example::SetFromTag(const TJavaDocTag& tag, int position) {
    QS_ASSERT(tag.TagType == TJavaDocTagType::Example, kUnit);
    content_ = tag.Content;
    index_ = position;
    // A title of blanks only is trimmed to nothing, so HasTitle answers false for it.
    title_ = TrimText(tag.Name);
}

void TqsTemplatoLanguage_Example::Reset() {
    content_.clear();
    index_ = 0;
    title_.clear();
}

}  // namespace vessaro
