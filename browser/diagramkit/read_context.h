#pragma once
// What the readers of vertices and edges are given: the box's vertex and
// edge lists, the style library, the data classes and the stream version;
// and the error of a record that refers to what is not there.

#include <vector>

#include "browser/diagramkit/class_registries.h"
#include "browser/diagramkit/styles/style_library.h"

namespace vessaro {

struct TDCReadContext {
    // The box's lists (edges find their ends among the vertices).
    const std::vector<TDCObject*>* Vertices = nullptr;
    const std::vector<TDCObject*>* Edges = nullptr;
    // Null reads as a library without styles.
    const TDCStyleLibrary* Library = nullptr;
    // Null reads as a registry without data classes.
    const TDCDataClassRegistry* DataClasses = nullptr;
    // The version of the stream (binary records only).
    int Version = TDCStyleLibrary::kWrittenVersion;
};

// "Vertex Id not found", "Data Class not registered".
class EDCRecordError : public Exception {
    using Exception::Exception;
};

}  // namespace vessaro
