#pragma once
// What the typed model access looks up once and keeps: a namespace, an
// object type or a relation. A kept lookup belongs to the object-models
// service it came from: once that service is gone (its registry released)
// the next call looks it up again in the current one.

#include <cstdint>

namespace vessaro {

// Changes whenever the object-models service in use is another than at the
// previous call; the registry must exist (assertion).
std::uint64_t ObjectModelsGeneration();

// While one lives, ObjectModelsGeneration on its thread answers what it
// answered when the scope began, without asking the registry again: for a
// step that makes many objects at once and releases no registry meanwhile.
class KeptModelGenerationScope {
public:
    KeptModelGenerationScope();
    ~KeptModelGenerationScope();
    KeptModelGenerationScope(const KeptModelGenerationScope&) = delete;
    KeptModelGenerationScope& operator=(const KeptModelGenerationScope&) = delete;

private:
    bool outer_;
};

// One kept interface; the service owns the object, so it is held uncounted.
template <class I>
class TKeptModelLookup {
public:
    // Null until kept, and again once the service it came from is gone.
    I* Get() const { return generation_ == ObjectModelsGeneration() ? kept_ : nullptr; }
    I* Keep(I* value) {
        kept_ = value;
        generation_ = ObjectModelsGeneration();
        return value;
    }

private:
    I* kept_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace vessaro
