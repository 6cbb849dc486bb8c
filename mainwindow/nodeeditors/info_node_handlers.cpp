// The project tree's node handlers.

#include "mainwindow/nodeeditors/info_node_handlers.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/trace.h"
#include "framework/actions/action_bars.h"
#include "framework/components/project_services.h"
#include "project/database/db_schema_docs.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
// Fills the project tree's dynamic branches and supplies the text of their nodes. An object
// travels down the tree as a node's context or data object: BuildDynamicNodes reads the parent's,
// adds one child for each item of the list it finds there, and GetNodeText later reads the item
// back from the child. Each pair must therefore agree on the slot and the type. Schema documents
// use the data object, the other lists the context. Output nodes also get their class chosen by
// engine.
const char* const kUnit = "U_VessaroInfoNodes";

void CheckArguments(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass, IqsInfoNodeAdder* adder) {
    QS_ASSERT(parent, kUnit);
    QS_ASSERT(nodeClass, kUnit);
    QS_ASSERT(adder, kUnit);
}

void TraceParent(IqsWriteableInfoNode& parent) {
    TracepaneClient().WriteLine("ParentNode: " + parent.GetClass()->GetID());
}

// The parent's context as the project; nil when the parent has none.
TVessaroProject* ProjectOf(IqsWriteableInfoNode& node) {
    // A missing context is an accepted case: the callers then add no nodes. A context of another
    // type is a wiring error and is asserted.
    const IntfPtr<IInterface> context = node.GetContext();
    if (!context) return nullptr;
    // The result owns nothing. It stays valid only while something else, such as the node's
    // context, holds the project.
    auto* project = dynamic_cast<TVessaroProject*>(context.get());
    QS_ASSERT(project, kUnit);
    return project;
}

// Follows the same rule as ProjectOf for any type: nil without a context, an assertion when the
// context is not a T. The cast is made at run time, so T may be an interface or a concrete class.
template <class T>
T* ContextAs(IqsWriteableInfoNode& node) {
    const IntfPtr<IInterface> context = node.GetContext();
    if (!context) return nullptr;
    auto* typed = dynamic_cast<T*>(context.get());
    QS_ASSERT(typed, kUnit);
    return typed;
}
}  // namespace

// Hands the parent's two objects on unchanged, so nodes between the project and a list still carry
// the project that the builders look for in their parent.
void TqsQ4RInfoNodeHandlerBase::SetCustomInfo(IqsWriteableInfoNode* parent, IqsWriteableInfoNode* node, int) {
    QS_ASSERT(parent && node, kUnit);
    node->SetDataObject(parent->GetDataObject());
    node->SetContext(parent->GetContext());
}

// Checks the arguments and adds nothing; a handler with children to offer overrides it.
void TqsQ4RInfoNodeHandlerBase::BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                                                  IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
}

// A placeholder for handlers that do not override it.
std::string TqsQ4RInfoNodeHandlerBase::GetNodeText(IqsWriteableInfoNode*) {
    return "It's a bug if you can read this text!";
}

IqsInfoNodeSystem* TqsQ4RInfoNodeHandlerBase::GetInfoNodeSystem() { return TheInfoNodeSystem().get(); }

void TqsQ4RDelphiSourceDirHandler::BuildDynamicNodes(IqsWriteableInfoNode* parent,
                                                     IqsWriteableInfoNodeClass* nodeClass, IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
    TraceParent(*parent);
    TVessaroProject* project = ProjectOf(*parent);
    if (!project) return;
    const IntfPtr<IQ4RSourceDirectories> directories = project->GetDelphi()->GetSourceDirectories();
    // The directory goes in as the child's context, where GetNodeText and the source file handler
    // look for it. A nil list gives no children.
    for (int i = 0; directories && i < directories->GetCount(); ++i)
        adder->AddNode(parent, nodeClass, nullptr, IntfPtr<IInterface>(directories->GetItem(i)));
}

std::string TqsQ4RDelphiSourceDirHandler::GetNodeText(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    auto* directory = ContextAs<TQ4RSourceDirectory>(*node);
    return directory ? directory->GetName() : std::string();
}

void TqsQ4RDelphiSourceFileHandler::BuildDynamicNodes(IqsWriteableInfoNode* parent,
                                                      IqsWriteableInfoNodeClass* nodeClass, IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
    TraceParent(*parent);
    // The parent here is a directory node rather than a project node, so this level depends on the
    // context set by the directory handler.
    auto* directory = ContextAs<TQ4RSourceDirectory>(*parent);
    if (!directory) return;
    const IntfPtr<IQ4RSourceFiles> files = directory->GetFiles();
    for (int i = 0; files && i < files->GetCount(); ++i)
        adder->AddNode(parent, nodeClass, nullptr, IntfPtr<IInterface>(files->GetItem(i)));
}

std::string TqsQ4RDelphiSourceFileHandler::GetNodeText(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    auto* file = ContextAs<IQ4RSourceFile>(*node);
    return file ? file->GetBaseName() : std::string();
}

void TqsQ4RFileListHandler::BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                                              IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
    if (list_ == List::ExtraWinHelpRTFFiles) TraceParent(*parent);
    TVessaroProject* project = ProjectOf(*parent);
    if (!project) return;
    // Any value other than the first two selects the WinHelp RTF files, so a new List value needs
    // its own branch here.
    const IntfPtr<IQ4XFilenames> files = list_ == List::TopicFiles      ? project->GetTopicFiles()
                                         : list_ == List::CategoryFiles ? project->GetCategoryFiles()
                                                                        : project->GetWinHelpRTFFiles();
    for (int i = 0; files && i < files->GetCount(); ++i)
        adder->AddNode(parent, nodeClass, nullptr, IntfPtr<IInterface>(files->GetItem(i)));
}

std::string TqsQ4RFileListHandler::GetNodeText(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    auto* file = ContextAs<IQ4XFilename>(*node);
    if (!file) return {};
    // RTF files show their name as the project stores it; topic and category files show only the
    // file name part of their path.
    if (list_ == List::ExtraWinHelpRTFFiles) return file->GetName();
    return ExtractFileNameOnly(file->GetPath());
}

void TqsQ4RDatabaseDocFileHandler::BuildDynamicNodes(IqsWriteableInfoNode* parent,
                                                     IqsWriteableInfoNodeClass* nodeClass, IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
    TraceParent(*parent);
    TVessaroProject* project = ProjectOf(*parent);
    if (!project) return;
    TQ4R_DBSchemaDocs& docs = project->GetDBSchemaDocs();
    // The document is passed as the data object and the context stays nil, the reverse of the
    // other handlers, so GetNodeText below must read the data object.
    for (int i = 0; i < docs.GetCount(); ++i) adder->AddNode(parent, nodeClass, docs.GetItem(i), nullptr);
}

std::string TqsQ4RDatabaseDocFileHandler::GetNodeText(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    if (!node->GetDataObject()) return {};
    auto* doc = dynamic_cast<TQ4R_DBSchemaDoc*>(node->GetDataObject());
    QS_ASSERT(doc, kUnit);
    return doc->GetName();
}

void TqsNodeHandler_OutputEngine::BuildDynamicNodes(IqsWriteableInfoNode* parent,
                                                    IqsWriteableInfoNodeClass* nodeClass, IqsInfoNodeAdder* adder) {
    CheckArguments(parent, nodeClass, adder);
    TVessaroProject* project = ProjectOf(*parent);
    if (!project) return;
    IqsInfoNodeSystem* system = GetInfoNodeSystem();
    QS_ASSERT(system, kUnit);
    const IntfPtr<IqsInfoNodeClasses> classes = system->GetNodeClasses();
    // Looked up once before the loop, as it only serves as the source of a default toolbar and
    // popup menu. If it is not found, the engine classes keep what they have.
    const IntfPtr<IqsWriteableInfoNodeClass> outputClass = classes->Find("output");
    const IntfPtr<IQ4ROutputs> outputs = project->GetOutputs();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        // An output whose engine is named "HTML" looks for the class "outputengine.HTML". Without
        // such a class the node falls back to the class passed in.
        const IntfPtr<IqsWriteableInfoNodeClass> engineClass = classes->Find("outputengine." + output->GetEngineName());
        IqsWriteableInfoNodeClass* target = nodeClass;
        if (engineClass) {
            const IntfPtr<IqsInfoNodeClassRuntimeInfo> engineInfo = engineClass->GetRuntimeInfo();
            if (outputClass) {
                const IntfPtr<IqsInfoNodeClassRuntimeInfo> outputInfo = outputClass->GetRuntimeInfo();
                QS_ASSERT(outputInfo, kUnit);
                // Fills only what is absent, so an engine class with its own toolbar or menu keeps
                // it. The values stay in the class's runtime info, and later outputs of the same
                // engine find them set.
                if (!engineInfo->GetToolbar()) engineInfo->SetToolbar(outputInfo->GetToolbar());
                if (!engineInfo->GetPopupMenu()) engineInfo->SetPopupMenu(outputInfo->GetPopupMenu());
            }
            // The node will belong to the engine's class, so the text provider has to be set
            // there. Repeating this for each output is harmless, since it is the same shared
            // object.
            engineInfo->SetDynamicNodeTextProvider(OutputEngineNodeTextProvider());
            target = engineClass.get();
        }
        adder->AddNode(parent, target, nullptr, IntfPtr<IInterface>(output));
    }
}

std::string TL0OutputEngineNodeTextProvider::GetNodeText(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    auto* output = ContextAs<IQ4ROutput>(*node);
    if (!output) return {};
    const std::string name = output->GetName();
    // An unnamed output is shown by its engine: an empty name with engine "HTML" gives "HTML".
    return name.empty() ? output->GetEngineName() : name;
}

IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> OutputEngineNodeTextProvider() {
    // Created on the first call and held until the program ends. One object can serve every engine
    // class because it works only from the node it is given.
    static const IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> provider(new TL0OutputEngineNodeTextProvider);
    return provider;
}

}  // namespace vessaro
