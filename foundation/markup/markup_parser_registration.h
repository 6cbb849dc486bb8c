#pragma once
// Installs the markup parser as the way the document tree loads files and
// texts (LoadDocumentFromFile and the other loading routines).

namespace vessaro {

// Files are parsed with message positions calculated, texts with default
// settings; both show their errors.
void RegisterMarkupParser();

}  // namespace vessaro
