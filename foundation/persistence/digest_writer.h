#pragma once
// A writer that digests what an object's ReadWrite writes instead of
// storing it: strings and string lists whole (the stored form cuts long
// list entries). With a second digest, doc tags go there and the rest, with
// the facts of the tags that reach other objects, to the first; with items
// besides, the doc tags of each object of the lists the first object writes
// (a unit's declarations, with all they hold) go to a digest of their own
// instead.

#include <vector>

#include "foundation/base/digest128.h"
#include "foundation/base/string_list.h"
#include "foundation/persistence/filer.h"

namespace vessaro {

class DigestWriter final : public TqsBaseWriter {
public:
    // The objects of the first object's lists, in the order written, each
    // with the digest of its doc tags.
    struct Items {
        std::vector<const TqsPersistentObject*> objects;
        std::vector<Digest128> docTags;
    };
    explicit DigestWriter(Digest128& digest, Digest128* docTags = nullptr, Items* items = nullptr)
        : main_(digest), docTags_(docTags), items_(docTags ? items : nullptr), current_(&digest) {}
    void HandleString(std::string& value) override { current_->Add(value); }
    void HandleShortString(std::string& value) override { current_->Add(value); }
    void HandleMediumString(std::string& value) override { current_->Add(value); }
    void HandleStringList(TStringList* list) override {
        const int count = list ? list->Count() : 0;
        current_->Add(count);
        for (int i = 0; i < count; ++i) current_->Add(list->Strings(i));
    }
    void BeginDocTags() override {
        if (!docTags_ || tagDepth_++ > 0) return;
        current_ = item_ >= 0 ? &items_->docTags[static_cast<size_t>(item_)] : docTags_;
    }
    void EndDocTags() override {
        if (docTags_ && --tagDepth_ == 0) current_ = &main_;
    }
    bool WantsDocFacts() const override { return docTags_ != nullptr; }

protected:
    void Write(const void* buffer, std::int32_t count) override {
        current_->AddBytes(std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)));
    }
    void WriteItem(TqsPersistentObject& item) override {
        if (items_ && itemDepth_ == 0) {
            items_->objects.push_back(&item);
            items_->docTags.emplace_back();
            item_ = static_cast<int>(items_->objects.size()) - 1;
        }
        ++itemDepth_;
        item.ReadWrite(*this);
        if (--itemDepth_ == 0) item_ = -1;
    }

private:
    Digest128& main_;
    Digest128* docTags_;
    Items* items_;
    Digest128* current_;
    int tagDepth_ = 0;
    int itemDepth_ = 0;
    int item_ = -1;  // the first object's list item being written
};

}  // namespace vessaro
