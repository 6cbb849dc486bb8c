#pragma once
// Node sets: XML resources (document type "QSNodeSet") that declare named
// trees and, in each, a hierarchy of node classes with their IDs, texts,
// images, cardinalities, default actions, toolbars and popup menus. The
// reader fills the info-node system from them; the "NodeSet" resource loader
// (priority 112, after schemas, image lists, property definitions and
// actions) hands it every package file of that kind.

#include <cstdint>
#include <string>

#include "framework/actions/info_node_trees.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_element;

// Cardinality text: blanks trimmed; empty is 1, "*" is -1, a decimal
// integer is itself, anything else is 1.
int ReadNodeSetCardinality(const std::string& text);

class TqsNodeSetReader final : public TInterfacedObject, public virtual IqsNodeSetReader {
public:
    // "Unable to load nodeset file: <name>" when the file gives no document.
    void ReadFile(IqsInfoNodeSystem& system, const std::string& fileName) override;
    // Parse errors are the parser's; nothing more happens then.
    void ReadText(IqsInfoNodeSystem& system, const std::string& text);
    // Every "Tree" child of the document element, then the after-load hook;
    // a document without document element adds nothing and calls no hook.
    void ReadDocument(IqsInfoNodeSystem& system, IqsQ4RMLDocument* document);

private:
    void ReadTree(IqsInfoNodeSystem& system, TSGML_element* tree);
    void ReadNodes(IqsInfoNodeSystem& system, TSGML_element* element, IqsInfoNodeClasses& target);
    IntfPtr<IqsWriteableInfoNodeClass> ReadNodeClass(IqsInfoNodeSystem& system, TSGML_element* element);
    void ReadActionBars(TSGML_element* element, IqsInfoNodeClassRuntimeInfo& runtimeInfo);
};

// The schema "QSNodeSet"; raises "Unable to get/load XML schema: ..." when
// no package provides it.
class TSGML_DTD;
TSGML_DTD* GetNodeSetSchema();

class TqsNodeSetLoader final : public TInterfacedObject,
                               public virtual IQ4XResourceLoader,
                               public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 112;
    // Reads the file into the program's info-node system (asserted); nothing
    // without an application object.
    void LoadResource(IQ4XResourcePackageFile* file) override;
    std::int32_t GetPriority() override { return kPriority; }
};

}  // namespace vessaro
