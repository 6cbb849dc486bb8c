#pragma once
// Shared by the binary unit-doc tests: the fixture files, a markup parser
// installed for reading them, and tag lists written out as text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro::unitdoc_testing {

inline std::string UnitDocFile(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/unitdoc/" + name;
}

// Single tags, then grouped ones: "ttParam(Canvas)=Where to draw.;".
inline std::string Describe(const TJavaDocTags* tags) {
    if (!tags) return "(none)";
    std::string result;
    auto add = [&](const TJavaDocTag& tag) {
        result += JavaDocTagTypeName(tag.TagType) + (tag.Name.empty() ? "" : "(" + tag.Name + ")") + "=" +
                  tag.Content + ";";
    };
    for (int i = 0; i < tags->SingleTagCount(); ++i) add(*tags->GetSingleTag(i));
    for (int i = 0; i < tags->GroupCount(); ++i)
        for (int j = 0; j < tags->GetGroup(i)->Count(); ++j) add(*tags->GetGroup(i)->GetTag(j));
    return result;
}

inline std::string Keys(const TStringList& list) {
    std::string result;
    for (int i = 0; i < list.Count(); ++i) result += (i ? "|" : "") + list[i];
    return result;
}

template <class T = TqsUnitDocItem>
T& Item(const TStringList& list, const std::string& name) {
    const int index = list.IndexOf(name);
    if (index < 0) throw std::runtime_error("no item " + name);
    return *static_cast<T*>(list.Objects(index));
}

// Records user warnings and the tasks begun and ended.
class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { tasks += "begin " + name + ";"; }
    void TaskSucceeded() override { tasks += "succeeded;"; }
    TqsLogEntry_Task* EndTask() override {
        tasks += "end;";
        return nullptr;
    }
    std::vector<std::string> warnings;
    std::string tasks;
};

class UnitDocTest : public ::testing::Test {
protected:
    // Before the members of the tests, which may read files.
    UnitDocTest() { RegisterMarkupParser(); }

    RecordingLogger logger;
    LoggerScope loggerScope{logger};
};

}  // namespace vessaro::unitdoc_testing
