/*
 * Ties each query name to a lambda that writes the matching value when a template asks, so a query
 * gives what the fields hold at that moment. Colours, URLs, IDs and titles go through
 * HTMLAttributeText; the stylesheet name is written as it stands. Each constructor calls
 * SortMembers after its last registration.
 */
#include "output/htmlconvert/page_template_objects.h"

#include "output/htmlconvert/html_values.h"

namespace vessaro {

TqsTemplatoObject_HTMLConvertSettings::TqsTemplatoObject_HTMLConvertSettings() {
    RegisterTextQuery("BGColor_Top", [this] { Output(HTMLAttributeText(BGColorTop)); });
    RegisterTextQuery("BGColor_Body", [this] { Output(HTMLAttributeText(BGColorBody)); });
    RegisterTextQuery("StylesheetURL", [this] { Output(kPageStylesheetFile); });
    SortMembers();
}

TqsTemplatoObject_HTMLTopic::TqsTemplatoObject_HTMLTopic() {
    RegisterTextQuery("URL", [this] { Output(HTMLAttributeText(url_)); });
    RegisterTextQuery("ID", [this] { Output(HTMLAttributeText(id_)); });
    RegisterTextQuery("Title", [this] { Output(HTMLAttributeText(title_)); });
    SortMembers();
}

// Clear comes through here with empty strings, so nothing of one page's values remains for the
// next.
void TqsTemplatoObject_HTMLTopic::Set(const std::string& url, const std::string& id, const std::string& title) {
    url_ = url;
    id_ = id;
    title_ = title;
}

TqsTemplatoObject_HTMLContents::TqsTemplatoObject_HTMLContents() {
    RegisterTextQuery("URL", [this] { Output(HTMLAttributeText(url_)); });
    RegisterTextQuery("Title", [this] { Output(HTMLAttributeText(title_)); });
    SortMembers();
}

void TqsTemplatoObject_HTMLContents::Set(const std::string& url, const std::string& title) {
    url_ = url;
    title_ = title;
}

}  // namespace vessaro
