#pragma once
// The object protocol of Templato: an object registers text queries, boolean
// queries and enumerators by name; templates bind to them when they load and
// call them directly when they run. A text query writes through Output to the
// engine the object is bound to.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/templato/template_parts.h"

namespace vessaro {

class IL1InternalTracepane;

class IqsTemplatoLanguage_Object : public TObject {};

class TqsTemplatoLanguage_Object : public IqsTemplatoLanguage_Object {
public:
    // Trace lines go to the tracepane given, else to the program's.
    explicit TqsTemplatoLanguage_Object(IL1InternalTracepane* tracepane = nullptr);
    ~TqsTemplatoLanguage_Object() override;

    TqsTemplatoLanguage_MethodInvocation* FindTextQuery(const std::string& name) const;
    TqsTemplatoLanguage_AtomicBooleanExpression* FindBooleanQuery(const std::string& name) const;
    TqsTemplatoLanguage_Enumerator* FindEnumerator(const std::string& name) const;
    // A later call replaces the binding.
    virtual void SetEngine(TqsTemplatoEngine* engine) { engine_ = engine; }
    // Registrations append, without a check for duplicates.
    void RegisterTextQuery(const std::string& name, std::function<void()> method);
    void RegisterBooleanQuery(const std::string& name, std::function<bool()> method);
    void RegisterEnumerator(const std::string& name, TemplatoEnumeratorMethod method);
    // Sorts the members by name ignoring case; look-ups sort first when a
    // registration came after the last sort.
    void SortMembers() const;
    // The member of that name ignoring case (of several, the first
    // registered), or nullptr.
    TObject* FindMember(const std::string& name) const;
    // Writes through the bound engine; without one only a trace line is left.
    void Output(const std::string& text) const;

    TqsTemplatoEngine* Engine() const { return engine_; }

private:
    struct TMember {
        std::string name;
        std::unique_ptr<TObject> object;
    };

    void AddMember(const std::string& name, std::unique_ptr<TObject> member);

    mutable std::vector<TMember> members_;
    mutable bool sorted_ = true;
    TqsTemplatoEngine* engine_ = nullptr;
    IL1InternalTracepane* tracepane_;
};

}  // namespace vessaro
