#pragma once
// Reading a project file's root element into a project. Made for one load.
// Names, defines and file names are read with references expanded, from an
// element's whole text and from attribute values, so "Q&amp;A.topics" reads
// as "Q&A.topics" (project/file/reference_expansion.h).

#include <string>

namespace vessaro {

class IQ4XFilenames;
class TSGML_element;
class TVessaroProject;

inline constexpr const char* kProjectFileDocType = "VessaroProject_1_0";

class TVessaroProjectLoader {
public:
    explicit TVessaroProjectLoader(TVessaroProject& project) : project_(project) {}
    // Fills the project from the root element.
    void Load(const TSGML_element& root);

private:
    void ReadDelphi(const TSGML_element& delphi);
    void ReadFileList(const TSGML_element& list, IQ4XFilenames& files);
    void ReadOutputs(const TSGML_element& outputs);
    void ReadOutputElement(const TSGML_element& output);

    TVessaroProject& project_;
};

}  // namespace vessaro
