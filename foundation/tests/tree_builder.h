#pragma once
// Building document trees in code, and a logger that keeps what it is told.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/documents/namespaces.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro::testing_support {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// A namespace no schema uses: elements named there have no type.
inline IntfPtr<IXMLNameSpace> PlainNamespace() {
    return GetXMLNamespaces().FindOrAddNamespace("urn:vessaro-tests:plain", true);
}

template <class... Children>
std::unique_ptr<TSGML_element> Fill(std::unique_ptr<TSGML_element> element, const Attrs& attributes,
                                    Children&&... children) {
    for (const auto& [name, value] : attributes) element->AddAttribute(name, value);
    (element->AddSubItem(std::forward<Children>(children)), ...);
    return element;
}

// An element without a type.
template <class... Children>
std::unique_ptr<TSGML_element> E(const std::string& name, const Attrs& attributes, Children&&... children) {
    return Fill(std::make_unique<TSGML_element>(PlainNamespace()->FindOrAddElement(name)), attributes,
                std::forward<Children>(children)...);
}

// An element of the schema's type of that name.
template <class... Children>
std::unique_ptr<TSGML_element> TE(const TSGML_DTD& schema, const std::string& name, const Attrs& attributes,
                                  Children&&... children) {
    return Fill(std::make_unique<TSGML_element>(schema.MustFindElement(name)->InternedName), attributes,
                std::forward<Children>(children)...);
}

inline std::unique_ptr<TSGML_Item> T(const std::string& text) { return std::make_unique<TSGML_Data>(text); }

// Unique per process, since a schema name can be prepared only once.
inline std::string UniqueSchemaName(const std::string& stem) {
    static int counter = 0;
    return stem + std::to_string(++counter);
}

class TRecordingLogger : public TqsLogger {
public:
    struct Entry {
        LogEntryKind kind;
        std::string text;
        std::string context;
    };
    void LogUserWarning(const std::string& text) override {
        entries.push_back({LogEntryKind::UserWarning, text, ""});
    }
    void LogDevWarning(const std::string& text) override { entries.push_back({LogEntryKind::DevWarning, text, ""}); }
    void LogBug(const std::string& text, const std::string& context) override {
        entries.push_back({LogEntryKind::Bug, text, context});
    }
    std::vector<Entry> entries;
};

}  // namespace vessaro::testing_support
