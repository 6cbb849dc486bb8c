#pragma once
// The objects page templates query: "Settings" answers the two background
// colours of the output and the link from a page to the output's stylesheet
// ("StylesheetURL", the pages and the stylesheet share one folder), "Topic" the page being written (its URL, ID and
// Title, set only while the page is written), "Contents" the plain-HTML
// contents page (its URL and the help's Title, set only while the contents
// page and the start page beside it are written).

#include <string>

#include "output/templato/templato_object.h"

namespace vessaro {

// The file a page template's "Stylesheet" section is written to, beside the
// output's pages.
inline constexpr const char* kPageStylesheetFile = "vessaro.css";

class TqsTemplatoObject_HTMLConvertBase : public TqsTemplatoLanguage_Object {};

class TqsTemplatoObject_HTMLConvertSettings : public TqsTemplatoObject_HTMLConvertBase {
public:
    TqsTemplatoObject_HTMLConvertSettings();

    // Written as given: they come from the output's settings, not from
    // topic files.
    std::string BGColorTop = "#FFFF00";
    std::string BGColorBody = "#FFFFFF";
};

// The values are held as the topic file has them (references unexpanded)
// and written escaped for HTML.
class TqsTemplatoObject_HTMLTopic : public TqsTemplatoObject_HTMLConvertBase {
public:
    TqsTemplatoObject_HTMLTopic();

    void Set(const std::string& url, const std::string& id, const std::string& title);
    void Clear() { Set({}, {}, {}); }

private:
    std::string url_;
    std::string id_;
    std::string title_;
};

// As the topic structure holds them (references unexpanded), written
// escaped for HTML.
class TqsTemplatoObject_HTMLContents : public TqsTemplatoObject_HTMLConvertBase {
public:
    TqsTemplatoObject_HTMLContents();

    void Set(const std::string& url, const std::string& title);
    void Clear() { Set({}, {}); }

private:
    std::string url_;
    std::string title_;
};

}  // namespace vessaro
