#pragma once
// Interning of markup names. One process-wide registry holds the namespaces
// (by URI); each namespace its element names and global attribute names; each
// element name its attribute names. Interned objects are compared by identity
// and carry one user-data pointer, through which a schema hangs its
// definitions on them. Prefix objects bind a prefix to a namespace; the
// mapping builder keeps the prefix declarations in scope while parsing.
//
// Back-links (an element name's namespace, an attribute name's element name
// or namespace, a prefix's namespace) are not counted: the registry keeps
// everything it interned until the process ends.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IXMLNameSpace;
class IXMLNamespaceElement;
class IXMLNamespaceAttribute;
class IXMLNamespacePrefix;

class IXMLNameSpaces : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{45CD8CA1-1DD8-11D4-97AC-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IXMLNameSpace> GetNamespace(int index) = 0;
    // Looks the URI up exactly or ignoring case; creates the namespace when
    // absent.
    virtual IntfPtr<IXMLNameSpace> FindOrAddNamespace(const std::string& uri, bool exact) = 0;
    virtual IntfPtr<IXMLNameSpace> GetUnknownNamespace() = 0;
    // The namespace bound to the prefix "xml"; index 0.
    virtual IntfPtr<IXMLNameSpace> GetXMLNamespace() = 0;
    // A new prefix object on FindOrAddNamespace(uri, false).
    virtual IntfPtr<IXMLNamespacePrefix> CreatePrefix(const std::string& prefix, const std::string& uri) = 0;
};

class IXMLNameSpace : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{45CD8CA2-1DD8-11D4-97AC-0080ADC83DCD}");
    virtual std::string GetURI() = 0;
    virtual int GetIndex() = 0;
    virtual IntfPtr<IXMLNamespaceElement> GetElement(int index) = 0;
    virtual int GetElementCount() = 0;
    // Nil when the name was never interned.
    virtual IntfPtr<IXMLNamespaceElement> FindElement(const std::string& name) = 0;
    virtual IntfPtr<IXMLNamespaceElement> FindOrAddElement(const std::string& name) = 0;
    // A namespace-global attribute name.
    virtual IntfPtr<IXMLNamespaceAttribute> FindOrAddAttribute(const std::string& name) = 0;
    virtual int GetAttributeCount() = 0;
    virtual IntfPtr<IXMLNamespaceAttribute> GetAttribute(int index) = 0;
    virtual IntfPtr<IXMLNamespacePrefix> CreatePrefix(const std::string& prefix) = 0;
    // Not owned.
    virtual void* GetUserData() = 0;
    virtual void SetUserData(void* data) = 0;
};

class IXMLNamespaceElement : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{45CD8CA3-1DD8-11D4-97AC-0080ADC83DCD}");
    virtual int GetIndex() = 0;
    virtual std::string GetLocalName() = 0;
    virtual IntfPtr<IXMLNameSpace> GetNamespace() = 0;
    virtual int GetAttributeCount() = 0;
    virtual IntfPtr<IXMLNamespaceAttribute> GetAttribute(int index) = 0;
    virtual IntfPtr<IXMLNamespaceAttribute> FindOrAddAttribute(const std::string& name) = 0;
    virtual void* GetUserData() = 0;
    virtual void SetUserData(void* data) = 0;
};

class IXMLNamespaceAttribute : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{45CD8CA4-1DD8-11D4-97AC-0080ADC83DCD}");
    // Nil for a namespace-global attribute name.
    virtual IntfPtr<IXMLNamespaceElement> GetElement() = 0;
    // The own namespace of a global name, else the element name's.
    virtual IntfPtr<IXMLNameSpace> GetNamespace() = 0;
    virtual std::string GetLocalName() = 0;
    virtual bool IsGlobal() = 0;
    virtual void* GetUserData() = 0;
    virtual void SetUserData(void* data) = 0;
};

class IXMLNamespacePrefix : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9FCE7F21-1E98-11D4-97AD-0080ADC83DCD}");
    // Empty for a default-namespace declaration.
    virtual std::string GetPrefix() = 0;
    virtual IntfPtr<IXMLNameSpace> GetNamespace() = 0;
    virtual std::string GetNamespaceURI() = 0;
};

class IXMLNameSpacePrefixMappingBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E313EAF2-240F-11D4-97B8-0080ADC83DCD}");
    // The most recent declaration of exactly that prefix; "xml" falls back to
    // the built-in binding; nil when none.
    virtual IntfPtr<IXMLNamespacePrefix> FindPrefix(const std::string& prefix) = 0;
    virtual void InsertFirst(IntfPtr<IXMLNamespacePrefix> prefix) = 0;
    virtual void Add(IntfPtr<IXMLNamespacePrefix> prefix) = 0;
    virtual IntfPtr<IXMLNamespacePrefix> RemoveLast() = 0;
    // Empties the list; the "xml" binding stays.
    virtual void Clear() = 0;
};

// The process-wide registry, made on first use.
IXMLNameSpaces& GetXMLNamespaces();

class TqsXMLNameSpace;
class TqsXMLNameSpaceElement;

class TqsXMLNameSpaceAttribute : public TInterfacedObject, public IXMLNamespaceAttribute {
public:
    TqsXMLNameSpaceAttribute(IXMLNamespaceElement* element, IXMLNameSpace* nameSpace, std::string localName);

    IntfPtr<IXMLNamespaceElement> GetElement() override { return element_; }
    IntfPtr<IXMLNameSpace> GetNamespace() override;
    std::string GetLocalName() override { return localName_; }
    bool IsGlobal() override { return element_ == nullptr; }
    void* GetUserData() override { return userData_; }
    void SetUserData(void* data) override { userData_ = data; }

private:
    IXMLNamespaceElement* element_;
    IXMLNameSpace* nameSpace_;
    std::string localName_;
    void* userData_ = nullptr;
};

// Attribute names interned in creation order, found by exact name.
class XMLAttributeNames {
public:
    IntfPtr<IXMLNamespaceAttribute> FindOrAdd(IXMLNamespaceElement* element, IXMLNameSpace* nameSpace,
                                              const std::string& name);
    int Count() const { return static_cast<int>(list_.size()); }
    IntfPtr<IXMLNamespaceAttribute> Get(int index) const;

private:
    std::unordered_map<std::string, IXMLNamespaceAttribute*> table_;
    std::vector<IntfPtr<IXMLNamespaceAttribute>> list_;
};

class TqsXMLNameSpaceElement : public TInterfacedObject, public IXMLNamespaceElement {
public:
    TqsXMLNameSpaceElement(IXMLNameSpace* nameSpace, std::string localName, int index);

    int GetIndex() override { return index_; }
    std::string GetLocalName() override { return localName_; }
    IntfPtr<IXMLNameSpace> GetNamespace() override { return nameSpace_; }
    int GetAttributeCount() override { return attributes_.Count(); }
    IntfPtr<IXMLNamespaceAttribute> GetAttribute(int index) override { return attributes_.Get(index); }
    IntfPtr<IXMLNamespaceAttribute> FindOrAddAttribute(const std::string& name) override;
    void* GetUserData() override { return userData_; }
    void SetUserData(void* data) override { userData_ = data; }

private:
    XMLAttributeNames attributes_;
    std::string localName_;
    int index_;
    IXMLNameSpace* nameSpace_;
    void* userData_ = nullptr;
};

class TqsXMLNameSpace : public TInterfacedObject, public IXMLNameSpace {
public:
    TqsXMLNameSpace(std::string uri, int index);

    std::string GetURI() override { return uri_; }
    int GetIndex() override { return index_; }
    IntfPtr<IXMLNamespaceElement> GetElement(int index) override;
    int GetElementCount() override { return static_cast<int>(elements_.size()); }
    IntfPtr<IXMLNamespaceElement> FindElement(const std::string& name) override;
    IntfPtr<IXMLNamespaceElement> FindOrAddElement(const std::string& name) override;
    IntfPtr<IXMLNamespaceAttribute> FindOrAddAttribute(const std::string& name) override;
    int GetAttributeCount() override { return attributes_.Count(); }
    IntfPtr<IXMLNamespaceAttribute> GetAttribute(int index) override { return attributes_.Get(index); }
    IntfPtr<IXMLNamespacePrefix> CreatePrefix(const std::string& prefix) override;
    void* GetUserData() override { return userData_; }
    void SetUserData(void* data) override { userData_ = data; }

private:
    std::unordered_map<std::string, IXMLNamespaceElement*> elementTable_;
    std::vector<IntfPtr<IXMLNamespaceElement>> elements_;
    XMLAttributeNames attributes_;
    std::string uri_;
    int index_;
    void* userData_ = nullptr;
};

class TqsXMLNameSpacePrefix : public TInterfacedObject, public IXMLNamespacePrefix {
public:
    TqsXMLNameSpacePrefix(std::string prefix, IXMLNameSpace* nameSpace, std::string uri);

    std::string GetPrefix() override { return prefix_; }
    IntfPtr<IXMLNameSpace> GetNamespace() override { return nameSpace_; }
    std::string GetNamespaceURI() override;

private:
    std::string prefix_;
    std::string uri_;
    IXMLNameSpace* nameSpace_;
};

class TqsXMLNameSpaces : public TInterfacedObject, public IXMLNameSpaces {
public:
    static constexpr const char* kXMLNamespaceURI = "http://www.w3.org/XML/1998/namespace";
    static constexpr const char* kUnknownNamespaceURI = "..Unknown/dummy namespace..";

    TqsXMLNameSpaces();

    int GetCount() override { return static_cast<int>(list_.size()); }
    IntfPtr<IXMLNameSpace> GetNamespace(int index) override;
    IntfPtr<IXMLNameSpace> FindOrAddNamespace(const std::string& uri, bool exact) override;
    IntfPtr<IXMLNameSpace> GetUnknownNamespace() override;
    IntfPtr<IXMLNameSpace> GetXMLNamespace() override { return xmlNamespace_; }
    IntfPtr<IXMLNamespacePrefix> CreatePrefix(const std::string& prefix, const std::string& uri) override;

    // Raises "Namespace : <uri> has already been added." when a namespace of
    // exactly that URI is registered.
    void Register(IntfPtr<IXMLNameSpace> nameSpace);

private:
    std::unordered_map<std::string, IXMLNameSpace*> byFoldedURI_;
    std::unordered_map<std::string, IXMLNameSpace*> byURI_;
    std::vector<IntfPtr<IXMLNameSpace>> list_;
    IntfPtr<IXMLNameSpace> unknownNamespace_;
    IntfPtr<IXMLNameSpace> xmlNamespace_;
};

class TqsXMLNameSpacePrefixMappingBuilder : public TInterfacedObject, public IXMLNameSpacePrefixMappingBuilder {
public:
    // Binds "xml" through the process-wide registry.
    TqsXMLNameSpacePrefixMappingBuilder();

    IntfPtr<IXMLNamespacePrefix> FindPrefix(const std::string& prefix) override;
    void InsertFirst(IntfPtr<IXMLNamespacePrefix> prefix) override;
    void Add(IntfPtr<IXMLNamespacePrefix> prefix) override;
    // Raises when the list is empty.
    IntfPtr<IXMLNamespacePrefix> RemoveLast() override;
    void Clear() override { prefixes_.clear(); }

private:
    IntfPtr<IXMLNamespacePrefix> xmlPrefix_;
    std::vector<IntfPtr<IXMLNamespacePrefix>> prefixes_;
};

}  // namespace vessaro
