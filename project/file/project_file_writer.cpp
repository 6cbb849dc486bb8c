// Writing a project as the text of its project file.

#include "project/file/project_file_writer.h"

#include "foundation/documents/manual_xml_writer.h"
#include "framework/properties/property_interfaces.h"
#include "project/database/db_schema_docs.h"
#include "project/file/project_file_loader.h"
#include "project/file/project_properties_xml.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// The flags on the inner side of both tags are false, unlike those of the container elements, so
// the text stands directly between its tags. The loader takes an element's whole text as the
// value, and any layout added there would become part of the name.
void WriteLeaf(TqsManualXMLWriter& writer, const char* name, const std::string& text) {
    writer.WriteStartTag(name, true, false);
    writer.WriteText(text);
    writer.WriteEndTag(name, false, true);
}

// The stored names are written, not the resolved paths, so relative names stay relative and the
// project can be moved with its files.
void WriteFileList(TqsManualXMLWriter& writer, IQ4XFilenames& files, const char* leaf) {
    for (int i = 0; i < files.GetCount(); ++i) WriteLeaf(writer, leaf, files.GetItem(i)->GetName());
}

// An empty list gets no element at all. The loader treats a missing element as nothing to add, so
// the list is empty again after loading.
void WriteDelphi(TqsManualXMLWriter& writer, TQ4RProject_Delphi& delphi) {
    writer.WriteStartTag("Delphi", true, true);
    IQ4XStrings& defines = *delphi.GetDefines();
    if (defines.GetCount() > 0) {
        writer.WriteStartTag("Defines", true, true);
        for (int i = 0; i < defines.GetCount(); ++i) WriteLeaf(writer, "Define", defines.GetString(i));
        writer.WriteEndTag("Defines", true, true);
    }
    TQ4RSourceDirectories& directories = delphi.SourceDirectories();
    if (directories.GetCount() > 0) {
        writer.WriteStartTag("SourceDirectories", true, true);
        for (int i = 0; i < directories.GetCount(); ++i) {
            TQ4RSourceDirectory& directory = directories.Directory(i);
            // The attributes are passed as one flat list in which each name is followed by its
            // value, so a new attribute needs both, in that order.
            writer.WriteStartTagWithAttributes("SourceDirectory",
                                               {"Name", directory.GetName(), "SourceDir",
                                                directory.GetSourceDir()->GetName(), "DocDir",
                                                directory.GetDocDir()->GetName()},
                                               true, true);
            IQ4RSourceFiles& files = *directory.GetFiles();
            for (int j = 0; j < files.GetCount(); ++j) WriteLeaf(writer, "File", files.GetItem(j)->GetFileName());
            writer.WriteEndTag("SourceDirectory", true, true);
        }
        writer.WriteEndTag("SourceDirectories", true, true);
    }
    IQ4XFilenames& images = *delphi.GetComponentImageFiles();
    if (images.GetCount() > 0) {
        writer.WriteStartTag("ComponentImageFiles", true, true);
        WriteFileList(writer, images, "File");
        writer.WriteEndTag("ComponentImageFiles", true, true);
    }
    writer.WriteEndTag("Delphi", true, true);
}

// The element is written even when the project has no outputs, unlike the other lists, and carries
// the name of the default output.
void WriteOutputs(TqsManualXMLWriter& writer, TVessaroProject& project) {
    writer.WriteStartTagWithAttributes("Outputs", {"Default", project.GetDefaultOutputName()}, true, true);
    if (const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs()) {
        for (int i = 0; i < outputs->GetCount(); ++i) {
            const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
            // The engine is written even when it equals the output's name. The loader could fill
            // in one from the other, but only while the two are the same.
            writer.WriteStartTagWithAttributes("Output", {"Name", output->GetName(), "Engine", output->GetEngineName()},
                                               true, true);
            writer.WriteStartTag("Properties", true, true);
            // The settings and their properties are used without a test; the loader raises an
            // error for an output that lacks either. The project's own sealed secrets serve here
            // as they do in loading.
            WriteProjectProperties(*output->GetEngineSettings()->GetProperties(), writer, project.SealedSecrets());
            writer.WriteEndTag("Properties", true, true);
            writer.WriteEndTag("Output", true, true);
        }
    }
    writer.WriteEndTag("Outputs", true, true);
}

}  // namespace

// Save compares this text with the bytes on disk and leaves the file alone when they are equal.
// The text must therefore depend on the project alone: a date or a counter in it would make every
// save rewrite the file. The order of the elements is fixed for the same reason, although the
// loader would accept another.
std::string WriteProjectFileText(TVessaroProject& project) {
    TqsManualXMLWriter writer;
    // The line break found when the file was loaded. With a different one, an unchanged project
    // would no longer compare equal to its file.
    writer.SetLineBreak(project.GetProjectFileLineBreak());
    // Both kinds of escaping are switched on before the first element. The loader expands
    // references in attributes and in text, so "Q&A" is written as "Q&amp;A" and read back
    // unchanged.
    writer.SetEscapeAttributes(true);
    writer.SetEscapeText(true);
    writer.WriteDocType(kProjectFileDocType);
    writer.WriteStartTagWithAttributes(kProjectFileDocType, {"Name", project.GetName()}, true, true);
    IQ4XTypedProperties& properties = *project.GetProperties();
    if (properties.GetCount() > 0) {
        writer.WriteStartTag("Properties", true, true);
        WriteProjectProperties(properties, writer, project.SealedSecrets());
        writer.WriteEndTag("Properties", true, true);
    }
    // The whole "Delphi" element depends on this test; WriteDelphi itself writes the element even
    // when its lists are empty.
    if (project.Delphi().IsUsed()) WriteDelphi(writer, project.Delphi());
    IQ4XFilenames& topics = *project.GetTopicFiles();
    if (topics.GetCount() > 0) {
        writer.WriteStartTagWithAttributes("TopicFiles", {"Master", project.GetMasterTopicFile()->GetName()}, true,
                                           true);
        WriteFileList(writer, topics, "TopicFile");
        writer.WriteEndTag("TopicFiles", true, true);
    }
    // WriteXML writes the enclosing "DBSchemaDocs" element itself, so no tags are written around
    // it here.
    if (project.GetDBSchemaDocs().GetCount() > 0) project.GetDBSchemaDocs().WriteXML(&writer, project.SealedSecrets());
    IQ4XFilenames& rtf = *project.GetWinHelpRTFFiles();
    if (rtf.GetCount() > 0) {
        writer.WriteStartTag("WinHelpRTFFiles", true, true);
        WriteFileList(writer, rtf, "File");
        writer.WriteEndTag("WinHelpRTFFiles", true, true);
    }
    IQ4XFilenames& categories = *project.GetCategoryFiles();
    if (categories.GetCount() > 0) {
        writer.WriteStartTag("CategoryFiles", true, true);
        WriteFileList(writer, categories, "CategoryFile");
        writer.WriteEndTag("CategoryFiles", true, true);
    }
    WriteOutputs(writer, project);
    writer.WriteEndTag(kProjectFileDocType, true, true);
    return writer.GetText();
}

}  // namespace vessaro
