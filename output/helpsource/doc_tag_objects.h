#pragma once
// The objects that stand for one documentation tag while the tags of a
// declaration are enumerated: parameters, enumeration values, exceptions,
// pre- and postconditions, bugs, to-dos, authors, see-also entries and
// examples. Setting one from a tag of another type is an internal error.

#include <string>

#include "output/helpsource/q4r_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

class TJavaDocTag;

// A tag kept as it is ("Constraint" answers its content).
class TqsTemplatoLanguage_JavaDocTag : public TqsTemplatoLanguage_Q4RObject {
public:
    const TJavaDocTag* GetTag() const { return tag_; }

protected:
    void KeepTag(const TJavaDocTag& tag) { tag_ = &tag; }
    void ForgetTag() { tag_ = nullptr; }

private:
    const TJavaDocTag* tag_ = nullptr;
};

class TqsTemplatoLanguage_Constraint : public TqsTemplatoLanguage_JavaDocTag {
public:
    // "Content".
    TqsTemplatoLanguage_Constraint();
    std::string ClassName() const override { return "TqsTemplatoLanguage_Constraint"; }
    // A precondition or postcondition; the position is not used.
    void SetFromTag(const TJavaDocTag& tag, int position);
    void Reset() { ForgetTag(); }
};

// "Name" (the tag's first argument) and "Description" (its content).
class TqsTemplatoLanguage_DocumentedParameter : public TqsTemplatoLanguage_Q4RObject {
public:
    TqsTemplatoLanguage_DocumentedParameter();
    std::string ClassName() const override { return "TqsTemplatoLanguage_DocumentedParameter"; }
    void SetFromTag(const TJavaDocTag& tag, int position);
    void Reset();
    const std::string& GetName() const { return name_; }
    const std::string& GetDescription() const { return description_; }

protected:
    virtual TJavaDocTagType ExpectedType() const { return TJavaDocTagType::Param; }

private:
    std::string name_;
    std::string description_;
};

class TqsTemplatoLanguage_DocumentedEnumValue : public TqsTemplatoLanguage_DocumentedParameter {
public:
    std::string ClassName() const override { return "TqsTemplatoLanguage_DocumentedEnumValue"; }

protected:
    TJavaDocTagType ExpectedType() const override { return TJavaDocTagType::Enum; }
};

class TqsTemplatoLanguage_DocumentedException : public TqsTemplatoLanguage_DocumentedParameter {
public:
    std::string ClassName() const override { return "TqsTemplatoLanguage_DocumentedException"; }

protected:
    TJavaDocTagType ExpectedType() const override { return TJavaDocTagType::Exception; }
};

// One text of the tag under one query name: "Description" of bugs, to-dos
// and see-also entries, "Name" of authors, all from the content.
class TqsTemplatoLanguage_SingleTextTag : public TqsTemplatoLanguage_Q4RObject {
public:
    TqsTemplatoLanguage_SingleTextTag(const char* queryName, TJavaDocTagType type, const char* className);
    std::string ClassName() const override { return className_; }
    void SetFromTag(const TJavaDocTag& tag, int position);
    void Reset() { text_.clear(); }
    const std::string& GetText() const { return text_; }

protected:
    // What the query outputs: the content as it is.
    virtual std::string QueryText() const { return text_; }

private:
    TJavaDocTagType type_;
    std::string className_;
    std::string text_;
};

class TqsTemplatoLanguage_Bug : public TqsTemplatoLanguage_SingleTextTag {
public:
    TqsTemplatoLanguage_Bug()
        : TqsTemplatoLanguage_SingleTextTag("Description", TJavaDocTagType::Bug, "TqsTemplatoLanguage_Bug") {}
};

class TqsTemplatoLanguage_Todo : public TqsTemplatoLanguage_SingleTextTag {
public:
    TqsTemplatoLanguage_Todo()
        : TqsTemplatoLanguage_SingleTextTag("Description", TJavaDocTagType::Todo, "TqsTemplatoLanguage_Todo") {}
};

// "Description": names of the library's declarations as See elements
// (see_also_links.h), any other content as it is.
class TqsTemplatoLanguage_SeeAlso : public TqsTemplatoLanguage_SingleTextTag {
public:
    TqsTemplatoLanguage_SeeAlso()
        : TqsTemplatoLanguage_SingleTextTag("Description", TJavaDocTagType::SeeAlso, "TqsTemplatoLanguage_SeeAlso") {}

protected:
    std::string QueryText() const override;
};

class TqsTemplatoLanguage_Author : public TqsTemplatoLanguage_SingleTextTag {
public:
    TqsTemplatoLanguage_Author()
        : TqsTemplatoLanguage_SingleTextTag("Name", TJavaDocTagType::Author, "TqsTemplatoLanguage_Author") {}
};

// "Content", "Index" (the position from 1), "Title" (the first argument
// trimmed) and "HasTitle".
class TqsTemplatoLanguage_Example : public TqsTemplatoLanguage_Q4RObject {
public:
    TqsTemplatoLanguage_Example();
    std::string ClassName() const override { return "TqsTemplatoLanguage_Example"; }
    void SetFromTag(const TJavaDocTag& tag, int position);
    void Reset();

private:
    std::string content_;
    int index_ = 0;
    std::string title_;
};

}  // namespace vessaro
