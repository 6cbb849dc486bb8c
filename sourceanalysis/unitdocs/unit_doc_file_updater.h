#pragma once
// Keeping a unit-doc file in step with its unit: a missing file is made from
// a skeleton; every class, interface, routine, type, variable and constant
// (and every property, method and event) the file lacks gets an entry with
// an empty summary and description; routines and methods the source no
// longer has are marked Exists="false". Everything the author wrote stays.
// The previous file is kept beside it with the extension ".bak".

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IqsQ4RMLDocument;
class TOPascal_ClassOrInterface;
class TOPascal_RoutineOrMethodGroup;
class TOPascal_Unit;
class TSGML_element;
class TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper;

class TqsVessaroDocFileUpdater : public TObject {
public:
    TqsVessaroDocFileUpdater();
    ~TqsVessaroDocFileUpdater() override;

    // Refusing to create the file's directory, or a file that does not
    // load, stops silently (EAbort) and leaves the file as it was.
    void Update(TOPascal_Unit& unit, const std::string& fileName);

    // Adds an item element (Name, empty Summary and Desc) for every name of
    // the list that the container lacks, ignoring case. A null container is
    // an internal error.
    void UpdateItems(const std::vector<std::string>& names, TSGML_element* container, const std::string& itemName);
    // Matches the items of the parent's container against the groups'
    // overloads: matched items lose Exists, the others get Exists="false",
    // overloads without an item get a new one.
    void UpdateRoutines(TSGML_element* parent, const std::vector<TOPascal_RoutineOrMethodGroup*>& groups,
                        const std::string& containerName, const std::string& itemName);

private:
    void WriteSkeleton(const std::string& fileName);
    void UpdateClassesOrInterfaces(bool classes);
    void UpdateMembers();
    void UpdateTypesVariablesAndConstants();
    void MatchGroup(const TOPascal_RoutineOrMethodGroup& group);
    void AddItem(const std::string& name, const std::string& params);

    IntfPtr<IqsQ4RMLDocument> document_;
    TSGML_element* root_ = nullptr;
    TOPascal_Unit* unit_ = nullptr;
    TOPascal_ClassOrInterface* classOrInterface_ = nullptr;
    TSGML_element* classOrInterfaceElement_ = nullptr;
    std::unique_ptr<TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper> helper_;
};

// Runs one updater on the unit and the file.
void UpdateDocFile(TOPascal_Unit& unit, const std::string& docFileName);

}  // namespace vessaro
