#pragma once
// Base of every documented object of the semantic model: it owns at most one
// tag list, made on first need, and answers whether it is hidden (a single
// @hide tag) or included in a help build (not hidden, and its owner
// included).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

class IqsSeeTagCompleter;
class UnitDocItem;

class TqsDocumentedPersistentObject;

// The objects whose doc tags a piece of work looks at, told of each look
// while installed on its thread (a unit topic file notes which units' tags
// it read).
class DocTagReads {
public:
    virtual ~DocTagReads() = default;
    virtual void Read(const TqsDocumentedPersistentObject& object) = 0;
    // Told what a piece of work took from the declarations of the units
    // beyond their tags (an ancestor's members, an event type's
    // parameters): a look at the object's tags stands for that too. All
    // declarations: it read the whole library (its merged lists, the
    // category system).
    virtual void ReadAllDeclarations() = 0;
};
// The reads installed on this thread; nullptr when none.
extern constinit thread_local DocTagReads* currentDocTagReads;

// Tell the reads installed on this thread (if any) that the object's
// declarations, or every unit's, were looked at.
inline void NoteDeclarationsRead(const TqsDocumentedPersistentObject& object);
inline void NoteAllDeclarationsRead() {
    if (currentDocTagReads) currentDocTagReads->ReadAllDeclarations();
}

// Installs reads on this thread for the scope's life.
class DocTagReadsScope {
public:
    explicit DocTagReadsScope(DocTagReads& reads) : previous_(currentDocTagReads) { currentDocTagReads = &reads; }
    ~DocTagReadsScope() { currentDocTagReads = previous_; }
    DocTagReadsScope(const DocTagReadsScope&) = delete;
    DocTagReadsScope& operator=(const DocTagReadsScope&) = delete;

private:
    DocTagReads* previous_;
};

class TqsDocumentedPersistentObject : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsDocumentedPersistentObject";

    std::string_view ClassName() const override { return kClassName; }
    // Unless IsGroup: the optional tag list.
    void ReadWrite(IqsFiler& filer) override;

    virtual bool IsGroup() const { return false; }
    // False for objects whose tags belong to another object or are built.
    virtual bool OwnsDocTags() const { return true; }
    // Computed once from the own tags and cached.
    virtual bool IsHidden() const;
    virtual bool IsIncluded() const;
    // The owning model object; null for a unit and for objects outside the
    // declaration tree.
    virtual TqsDocumentedPersistentObject* GetOwner() const = 0;
    // Adopts the tags of the matching unit-documentation item. The object
    // must not have tags yet.
    virtual void TakeUnitDocTags(UnitDocItem* item);
    // The own tags have a tag or group of the type; containers ask their
    // contents too.
    virtual bool HasTagInTree(TJavaDocTagType type) const;
    // Passes the content of every own tag through the completer.
    virtual void VisitDocTags(IqsSeeTagCompleter& completer);
    virtual void TraceDocTags() const;

    // Null when the object has no tags. Every look is told to the reads
    // installed on the thread.
    virtual TJavaDocTags* DocTags() const {
        if (currentDocTagReads) currentDocTagReads->Read(*this);
        return docTags_.get();
    }
    virtual TJavaDocTags* GetOrCreateDocTags();
    // Replaces the own tags (freeing the old ones).
    void SetDocTags(std::unique_ptr<TJavaDocTags> tags) { docTags_ = std::move(tags); }

protected:
    enum : std::uint8_t { kHiddenUnknown = 0, kNotHidden = 1, kHidden = 2 };

    // Atomic: unit topic files are written on several threads, and each
    // may be the first to ask; every one computes the same value.
    mutable std::atomic<std::uint8_t> hiddenState_ = kHiddenUnknown;

private:
    std::unique_ptr<TJavaDocTags> docTags_;
};

// Replaces the content of every tag with content by the completer's result.
void CompleteSeeTags(TJavaDocTags* tags, IqsSeeTagCompleter& completer);

inline void NoteDeclarationsRead(const TqsDocumentedPersistentObject& object) {
    if (currentDocTagReads) currentDocTagReads->Read(object);
}

}  // namespace vessaro
