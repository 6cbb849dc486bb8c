#pragma once
// The log of a standard logger as a document of type "QSLog".

#include <string>

namespace vessaro {

class TqsStandardLogger;

std::string WriteLogAsDocument(const TqsStandardLogger& logger);

}  // namespace vessaro
