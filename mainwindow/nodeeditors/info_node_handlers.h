#pragma once
// The project tree's node handlers: who adds the nodes of the classes made at
// run time (source directories and their units, topic, category and extra
// RTF files, schema docs, outputs) and gives them their texts. Each walks the
// project afresh on every rebuild.

#include <string>

#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

// Serves all three handler interfaces. By default a new static node takes
// its parent's data object and context, no dynamic nodes are added and the
// text is a bug marker.
class TqsQ4RInfoNodeHandlerBase : public TInterfacedObject,
                                  public virtual IqsInfoNodes_StaticCustomInfoSetter,
                                  public virtual IqsInfoNodes_DynamicCardinalityHandler,
                                  public virtual IqsInfoNodes_DynamicNodeTextProvider {
public:
    void SetCustomInfo(IqsWriteableInfoNode* parent, IqsWriteableInfoNode* node, int reserved) override;
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode* node) override;

protected:
    static IqsInfoNodeSystem* GetInfoNodeSystem();
};

// "DelphiSourceDirectory": one node per source directory; context the directory.
class TqsQ4RDelphiSourceDirHandler final : public TqsQ4RInfoNodeHandlerBase {
public:
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode* node) override;
};

// "DelphiSourceFile": one node per file of the parent's source directory.
class TqsQ4RDelphiSourceFileHandler final : public TqsQ4RInfoNodeHandlerBase {
public:
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode* node) override;
};

// The file lists of the project: topic files, category files (shown by name
// without directory and extension) and extra WinHelp RTF files (shown as
// stored); context the file-name object.
class TqsQ4RFileListHandler final : public TqsQ4RInfoNodeHandlerBase {
public:
    enum class List { TopicFiles, CategoryFiles, ExtraWinHelpRTFFiles };
    explicit TqsQ4RFileListHandler(List list) : list_(list) {}
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode* node) override;

private:
    List list_;
};

// "DatabaseDoc": one node per schema-doc entry; data object the entry.
class TqsQ4RDatabaseDocFileHandler final : public TqsQ4RInfoNodeHandlerBase {
public:
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode* node) override;
};

// "Output": each output under its engine's class "outputengine.<engine>",
// or under "Output" when the engine has none; context the output. An engine
// class takes the output class's toolbar and popup menu while it has none.
class TqsNodeHandler_OutputEngine final : public TqsQ4RInfoNodeHandlerBase {
public:
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override;
    std::string GetNodeText(IqsWriteableInfoNode*) override { return {}; }
};

// The text of an output node under an engine class: the output's name, or
// the engine's name when the name is empty.
class TL0OutputEngineNodeTextProvider final : public TInterfacedObject,
                                              public virtual IqsInfoNodes_DynamicNodeTextProvider {
public:
    std::string GetNodeText(IqsWriteableInfoNode* node) override;
};

// The one provider all engine classes share.
IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> OutputEngineNodeTextProvider();

}  // namespace vessaro
