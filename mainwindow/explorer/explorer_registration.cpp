// Registering the node-set loader and installing the info-node system.

#include "mainwindow/explorer/explorer_registration.h"

#include "framework/actions/info_node_trees.h"
#include "framework/components/resource_package_kinds.h"
#include "mainwindow/explorer/info_node_tree_builder.h"
#include "mainwindow/explorer/node_set_reader.h"

namespace vessaro {

// Puts the explorer's node-set loader and info-node system in place at start-up. The loader goes
// to the component factory, while the tree builder and the node-set reader are handed over
// together as the two halves of the info-node system.
void RegisterExplorerComponents(IQ4XStandardComponentFactory& factory) {
    IntfPtr<TqsNodeSetLoader> loader(new TqsNodeSetLoader);
    // Instance and info are two interfaces of the same loader object, so there is no separate info
    // object to keep in step with it.
    factory.RegisterInstanceWithInfo(kResourceLoadersCategory, "NodeSet", IntfPtr<IInterface>(loader.get()),
                                     "Handles loading of NodeSet resources", "",
                                     IntfPtr<IInterface>(static_cast<IQ4XResourceLoaderInfo*>(loader.get())));
}

void InstallExplorerInfoNodeSystem() {
    InstallInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder),
                          IntfPtr<IqsNodeSetReader>(new TqsNodeSetReader));
}

}  // namespace vessaro
