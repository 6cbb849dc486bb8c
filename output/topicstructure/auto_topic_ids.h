#pragma once
// Automatic ids of topics written without one, so that every reader of a
// help-source document (topic structure, converters) gives the same ids.

#include <string>

namespace vessaro {

class TSGML_element;

// Every Topic or TopicEx element below the root with an empty ID gets
// "idh_" + file name without directory and extension + "_auto_" + n, n
// counting from 1 in document order. Only the parsed document changes.
void AssignAutoTopicIDs(const std::string& fileName, TSGML_element& root);

}  // namespace vessaro
