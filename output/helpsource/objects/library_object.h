#pragma once
// "Library": the library as a whole for the overview: the project's name
// and title, what the build documents, and the merged lists of every
// documented unit, class, interface, routine, variable, constant, type,
// resource string and database schema.

#include <string>

#include "output/helpsource/q4r_object.h"

namespace vessaro {

class TVessaroProject;

class TQ4R_TemplatoObject_Library : public TqsTemplatoLanguage_Q4RObject {
public:
    TQ4R_TemplatoObject_Library();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Library"; }

    // The project's name and title (its name when it has none); empty
    // without a project. Unescaped.
    std::string GetName() const;
    std::string GetTitle() const;
    // The name without control characters, each blank, "%" and "."
    // replaced by "_".
    std::string GetInternalName() const;
    // The project names at least one database-schema identifier.
    bool HasDatabaseSchemas() const;

private:
    void RegisterEnumerators();
    TVessaroProject* Project() const;
};

// The name as an identifier: characters of codes 0 to 31 removed, then each
// blank, "%" and "." replaced by "_".
std::string LibraryInternalName(const std::string& name);

}  // namespace vessaro
