#pragma once
// Where an $INCLUDE directive leads: the file beside the including source
// first, then the one the file-name resolver finds on the search path. The
// lexer follows it, and the parsed-unit cache asks again to tell whether a
// stored unit would still read the same file.

#include <string>

namespace vessaro {

class IqsFilenameResolver;

// The name as the directive's argument writes it: {$I 'File Name.inc'}
// names a file with blanks.
std::string UnquotedIncludeName(const std::string& argument);
// The written name with ".pas" when it has no extension.
std::string IncludeNameWithExtension(const std::string& written);
// The existing file the written name leads to from the including source's
// directory (the resolver may be null); empty when there is none.
std::string FindIncludeFile(const std::string& written, const std::string& directory, IqsFilenameResolver* resolver);

}  // namespace vessaro
