#pragma once
// What both schema-doc editors do with one entry: open its documentation
// file through the main window, and synchronise it with its database
// through its driver, with the texts the user sees on the way.

namespace vessaro {

class TQ4R_DBSchemaDoc;

inline constexpr const char* kNewSchemaDocActionID = "{C78F6FB1-8980-11D4-9887-0080ADC83DCD}";
inline constexpr const char* kRenameSchemaDocActionID = "{C78F6FB2-8980-11D4-9887-0080ADC83DCD}";
inline constexpr const char* kRemoveSchemaDocActionID = "{C78F6FB3-8980-11D4-9887-0080ADC83DCD}";
inline constexpr const char* kOpenSchemaDocActionID = "{C78F6FB4-8980-11D4-9887-0080ADC83DCD}";
inline constexpr const char* kSyncSchemaDocActionID = "{C78F6FB5-8980-11D4-9887-0080ADC83DCD}";

inline constexpr const char* kNoSchemaDocText = "No Schema Doc active/created";
inline constexpr const char* kOpenNeedsFileText =
    "First you must set the Documentation File property to an existing file or to where you want to create it.";
// Spelled so: the users know it this way.
inline constexpr const char* kSyncNeedsFileText =
    "First you must set the Doocumentation File property to an existing file or to where you want to create it.";
inline constexpr const char* kSyncWhileOpenText =
    "Before synchronization, you must close the corresponding document (it's currently opened in the editor).";
inline constexpr const char* kSyncNeedsDriverText =
    "Before you can do synchronization with the database, you must first select a DBDriver.";
inline constexpr const char* kOpenSyncedDocText = "Do you want to open the dbDoc document?";
inline constexpr const char* kSyncProgressText = "Synchronizing the schema documentation with its database...";

// An empty documentation file name shows kOpenNeedsFileText; otherwise the
// main window's services open it (offering to create a missing one).
void OpenSchemaDocFile(TQ4R_DBSchemaDoc& entry);

// Checks the file name, that no editor has the file open (that editor is
// activated instead) and the driver; then runs the synchroniser with the
// wait cursor and the status bar's progress, and offers to open the file
// written. A driver's failure is shown and leaves the file as it was.
void SynchronizeSchemaDocWithDatabase(TQ4R_DBSchemaDoc& entry);

}  // namespace vessaro
