#pragma once
// Attaching the project tree's node handlers and node-editor add-ins to the
// node classes by ID, after every node set the info-node system reads.

#include <string>

#include "framework/actions/info_node_trees.h"

namespace vessaro {

// Stores the handler's three handler interfaces (those it has) and the add-in
// (also nil) in the class's runtime info. An unknown ID sends the stamped
// trace line "Unable to find nodeclass: <ID>" and answers false.
bool SetNodeClassHandlers(IqsInfoNodeSystem& system, const std::string& classID, IntfPtr<IInterface> handler,
                          IntfPtr<IqsInfoNodeEditorAddIn> addIn);

// The registration table, new handler objects each call. Rows whose editor
// has not landed set no add-in; the registry lookup then decides. Last the
// generic editor becomes the default editor of every dynamic class.
void RegisterQ4RInfoNodeHandlers(IqsInfoNodeSystem& system);

// Makes RegisterQ4RInfoNodeHandlers the info-node system's after-load hook;
// before any package loads.
void InstallInfoNodeHandlers();

}  // namespace vessaro
