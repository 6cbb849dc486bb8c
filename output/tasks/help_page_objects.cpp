// Reading the split and keyword objects of HTML Help pages.

#include "output/tasks/help_page_objects.h"

#include <utility>

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

// Cuts an HTML Help page into topics by searching its text, without a full HTML parser. ObjectTags
// collects the object tags with their parameters, and SplitHelpPage goes through them in page
// order to cut parts and gather keywords. FrameOf then takes the head from the first part,
// StandAlonePage wraps a part in it, and ContainerPage closes the first part. Searches run on a
// lower-case copy while text is taken from the original at the same offsets, so lower-casing must
// not change the length.
struct TParam {
    std::string Name;
    std::string Value;
};

// Begin and End are offsets into the page, so the text up to Begin and from End on leaves out the
// whole object.
struct TObjectTag {
    std::size_t Begin = 0;
    std::size_t End = 0;  // just past "</object>"
    std::vector<TParam> Params;
};

// The value of attribute name in the tag text (quoted or not).
std::string AttributeValue(const std::string& tag, const std::string& lowerTag, const std::string& name) {
    std::size_t at = 0;
    // A hit counts only as a whole attribute name, with white space before it and an equals sign
    // after it. When value is looked for in name="value" value="x", the first hit follows a quote
    // and is passed over, and the second gives x.
    while ((at = lowerTag.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && (lowerTag[at - 1] == ' ' || lowerTag[at - 1] == '\t' || lowerTag[at - 1] == '\n' ||
                                       lowerTag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
        if (!starts || p >= tag.size() || tag[p] != '=') {
            // p lies past the name just found, so the search always moves on.
            at = p;
            continue;
        }
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
        if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
            const char quote = tag[p];
            // Without a closing quote the value runs to the end of the tag text.
            const std::size_t close = tag.find(quote, p + 1);
            return tag.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
        }
        std::size_t end = p;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/') ++end;
        return tag.substr(p, end - p);
    }
    return {};
}

std::vector<TObjectTag> ObjectTags(const std::string& page) {
    const std::string lower = LowerCase(page);
    std::vector<TObjectTag> objects;
    std::size_t at = 0;
    while ((at = lower.find("<object", at)) != std::string::npos) {
        const std::size_t close = lower.find("</object>", at);
        // An object that is never closed ends the search; it stays in the page as plain text.
        if (close == std::string::npos) break;
        // 9 is the length of the closing object tag.
        TObjectTag object{at, close + 9, {}};
        std::size_t param = at;
        // The search runs on through the whole page, so the bound keeps out the parameters of
        // later objects.
        while ((param = lower.find("<param", param)) != std::string::npos && param < close) {
            const std::size_t end = lower.find('>', param);
            if (end == std::string::npos || end > close) break;
            const std::string tag = page.substr(param, end - param);
            const std::string lowerTag = lower.substr(param, end - param);
            object.Params.push_back({AttributeValue(tag, lowerTag, "name"), AttributeValue(tag, lowerTag, "value")});
            param = end;
        }
        objects.push_back(std::move(object));
        at = close + 9;
    }
    return objects;
}

// The first parameter of that name wins. A missing parameter and one with an empty value look the
// same to the caller.
std::string ParamValue(const TObjectTag& object, const std::string& name) {
    for (const TParam& param : object.Params)
        if (SameText(param.Name, name)) return param.Value;
    return {};
}

}  // namespace

std::vector<THelpPagePart> SplitHelpPage(const std::string& page) {
    // One part is there from the start, so parts.back() is valid throughout and a page without
    // split objects still gives a part.
    std::vector<THelpPagePart> parts(1);
    std::size_t partBegin = 0;
    const auto closePart = [&](std::size_t end) { parts.back().Text = page.substr(partBegin, end - partBegin); };
    for (const TObjectTag& object : ObjectTags(page)) {
        const std::string file = ParamValue(object, "New HTML file");
        if (!file.empty()) {
            // Must come before push_back, since closePart fills the part that is last at that
            // moment.
            closePart(object.Begin);
            parts.push_back({file, ParamValue(object, "New HTML title"), {}, {}});
            partBegin = object.End;
            continue;
        }
        // Keywords belong to the part open at this point. Their object stays in the part's text,
        // unlike a split object.
        for (const TParam& param : object.Params)
            if (SameText(param.Name, "Keyword") && !param.Value.empty()) parts.back().Keywords.push_back(param.Value);
    }
    // The last part ends where the page's body does.
    std::size_t end = page.size();
    // A split page loses its own closing tags here, because StandAlonePage adds new ones to each
    // part. An unsplit page is kept whole.
    if (parts.size() > 1) {
        const std::size_t body = LowerCase(page).find("</body", partBegin);
        if (body != std::string::npos) end = body;
    }
    closePart(end);
    return parts;
}

THelpPageFrame FrameOf(const THelpPagePart& first) {
    const std::string lower = LowerCase(first.Text);
    const std::size_t headEnd = lower.find("</head");
    const std::size_t title = lower.find("<title");
    // Each search starts from the one before, and a miss is handed on as npos, so the single test
    // below covers them all.
    const std::size_t titleOpenEnd = title == std::string::npos ? title : lower.find('>', title);
    const std::size_t titleClose = titleOpenEnd == std::string::npos ? titleOpenEnd : lower.find("</title", titleOpenEnd);
    const std::size_t body = headEnd == std::string::npos ? headEnd : lower.find("<body", headEnd);
    const std::size_t bodyEnd = body == std::string::npos ? body : lower.find('>', body);
    if (titleClose == std::string::npos || titleClose > headEnd || bodyEnd == std::string::npos) return {};
    // The first piece ends with the title's start tag and the second begins with its end tag, so
    // only the old title's words drop out between them.
    return {first.Text.substr(0, titleOpenEnd + 1), first.Text.substr(titleClose, bodyEnd + 1 - titleClose)};
}

std::string StandAlonePage(const THelpPagePart& part, const THelpPageFrame& frame) {
    // A frame that FrameOf found holds at least the title tag, so an empty BeforeTitle means there
    // was none.
    if (frame.BeforeTitle.empty())
        return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n<title>" +
               part.Title + "</title>\r\n</head>\r\n<body>\r\n" + part.Text + "\r\n</body>\r\n</html>\r\n";
    return frame.BeforeTitle + part.Title + frame.AfterTitle + part.Text + "\r\n</body>\r\n</html>\r\n";
}

// Meant for the first part of a page that was split, whose text stops at the split object. An
// unsplit page still has its closing tags and would get them twice.
std::string ContainerPage(const THelpPagePart& first) { return first.Text + "\r\n</body>\r\n</html>\r\n"; }

}  // namespace vessaro
