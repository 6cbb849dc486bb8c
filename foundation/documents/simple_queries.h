#pragma once
// Simple queries over a document tree: every element of one name below a
// root, optionally only those whose attribute X has the value Y, keyed by the
// value of attribute Z. The results are (key, element) pairs of a string
// list; the elements belong to their tree.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TSGML_element;

class TSGML_Query : public TObject {
public:
    TSGML_Query() : results_(std::make_unique<TStringList>()) {}
    virtual void Clear() { results_->Clear(); }

protected:
    std::unique_ptr<TStringList> results_;
};

class TSGML_SimpleQuery : public TSGML_Query {
public:
    // Names compare ignoring case, filter values too; the filter sees schema
    // defaults. Depth 0 searches every descendant, n > 0 n generations (a
    // negative depth the children only). Matches come in document order,
    // each parent before its descendants, unless sorted by key. Returns the
    // number of results.
    int Execute(TSGML_element* root, const std::string& elementName, const std::string& filterAttribute,
                const std::string& filterValue, const std::string& keyAttribute, int depth);
    // Index errors are the list's.
    std::string GetKey(int index) const { return (*results_)[index]; }
    TSGML_element* GetElement(int index) const;
    int GetCount() const { return results_->Count(); }
    // The caller takes the results over; the query keeps a new empty list.
    std::unique_ptr<TStringList> ExtractResults();
    // Also sets SortResults again.
    void Clear() override;

    // Sort by key when a key attribute is given.
    std::uint8_t SortResults = 1;

private:
    void Search(TSGML_element* parent, int depth);

    std::string elementName_;
    std::string filterAttribute_;
    std::string filterValue_;
    std::string keyAttribute_;
};

class IqsSGMLSimpleQuery : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1E401494-3AB9-11D3-9628-0080ADC83DCD}");
    virtual std::string GetKey(int index) = 0;
    virtual TSGML_element* GetElement(int index) = 0;
    virtual int GetCount() = 0;
    virtual std::unique_ptr<TStringList> ExtractResults() = 0;
    virtual int Execute(TSGML_element* root, const std::string& elementName, const std::string& filterAttribute,
                        const std::string& filterValue, const std::string& keyAttribute, int depth) = 0;
};

class TqsSGMLSimpleQuery : public TInterfacedObject, public IqsSGMLSimpleQuery {
public:
    std::string GetKey(int index) override { return query_.GetKey(index); }
    TSGML_element* GetElement(int index) override { return query_.GetElement(index); }
    int GetCount() override { return query_.GetCount(); }
    std::unique_ptr<TStringList> ExtractResults() override { return query_.ExtractResults(); }
    int Execute(TSGML_element* root, const std::string& elementName, const std::string& filterAttribute,
                const std::string& filterValue, const std::string& keyAttribute, int depth) override {
        return query_.Execute(root, elementName, filterAttribute, filterValue, keyAttribute, depth);
    }

private:
    TSGML_SimpleQuery query_;
};

}  // namespace vessaro
