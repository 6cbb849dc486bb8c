#pragma once
// The two class registries of a diagram box: the object classes its files
// may hold and the data classes of the application's data on vertices and
// edges, each found by its exact name. Classes are registered explicitly
// by whoever makes the box; nothing registers itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/objects/diagram_object.h"
#include "browser/diagramkit/values/tagged_values.h"
#include "browser/diagramkit/values/text_records.h"

namespace vessaro {

struct TDCReadContext;

// A class of data objects: its name, its parent (null for the base
// TDCDataObject) and how it is made from its two records.
struct TDCDataClass {
    std::string Name;
    const TDCDataClass* Parent = nullptr;
    std::function<std::unique_ptr<TDCDataObject>(TDCValueReader&)> CreateFromData;
    std::function<std::unique_ptr<TDCDataObject>(TDCTextReader&)> CreateFromText;
};

// A class of diagram objects: its name, its parent (null for the base
// TDCObject) and its two readers; the base has none.
struct TDCObjectClass {
    std::string Name;
    const TDCObjectClass* Parent = nullptr;
    std::function<std::unique_ptr<TDCObject>(TDCValueReader&, const TDCReadContext&)> CreateFromData;
    std::function<std::unique_ptr<TDCObject>(TDCTextReader&, const TDCReadContext&)> CreateFromText;
};

// The base classes themselves.
const TDCDataClass& DataObjectClass();
const TDCObjectClass& DCObjectClass();

// Registering adds the class and then its ancestors, up to one already
// registered or the base; a name already registered for another class
// raises EDCClassRegistryError "Class already registered: NAME".
class TDCDataClassRegistry {
public:
    // Holds the base class TDCDataObject.
    TDCDataClassRegistry();
    void RegisterDataClass(const TDCDataClass& dataClass);
    // The last registered class of exactly that name, or null.
    const TDCDataClass* FindDataClass(const std::string& name) const;

private:
    std::vector<const TDCDataClass*> classes_;
};

class TDCObjectClassRegistry {
public:
    // Holds the base class TDCObject.
    TDCObjectClassRegistry();
    void RegisterObjectClass(const TDCObjectClass& objectClass);
    const TDCObjectClass* FindObjectClass(const std::string& name) const;

private:
    std::vector<const TDCObjectClass*> classes_;
};

class EDCClassRegistryError : public Exception {
    using Exception::Exception;
};

}  // namespace vessaro
