#pragma once
// Names and version of the run-time database (.Q4R): the storage database
// that a help build writes beside its output and the browser reads.

namespace vessaro {

// The version record the program expects.
inline constexpr const char* kRunTimeDatabaseName = "Vessaro Runtime Database";
inline constexpr int kRunTimeDatabaseVersion = 7;
inline constexpr int kRunTimeDatabaseSecondNumber = 1;

// The library symbol table, in the root storage.
inline constexpr const char* kSymbolTableStreamName = "_symboltable";

// Optional sub-storages of stored inheritance diagrams, one stream per class
// name; the browser reads them when a file has them.
inline constexpr const char* kHorizontalDiagramsStorageName = "Horizontal Inheritance Diagrams";
inline constexpr const char* kVerticalDiagramsStorageName = "Vertical Inheritance Diagrams";

}  // namespace vessaro
