#include "objectmodel/delphimodel/delphi_model_beside.h"

#include <exception>
#include <mutex>
#include <string>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/base/kept_threads.h"
#include "foundation/logging/trace.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/components/status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/delphimodel/doc_model.h"
#include "objectmodel/delphimodel/kept_model_lookups.h"
#include "objectmodel/object_models_access.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_DelphiModelBeside";

struct FillBeside {
    std::mutex mutex;
    // What the last fill left for its waiter: its failure or its trace.
    std::exception_ptr failure;
    std::string trace;
    KeptThreadJobs jobs;
};

FillBeside& Beside() {
    static FillBeside beside;
    return beside;
}

// The types are found through the components' registry, which the build's
// own thread uses meanwhile: they are looked up here and kept. Relations are
// found on the types themselves. A type the models lack fails the fill
// only when a unit needs it, as a fill in place does.
void KeepModelTypes() {
    using Lookup = IntfPtr<IQ4X_ObjectType> (*)();
    const Lookup lookups[] = {
        &TDelphi_DelphiCode::ObjectType, &TDelphi_Unit::ObjectType,     &TDelphi_Class::ObjectType,
        &TDelphi_Interface::ObjectType,  &TDelphi_Property::ObjectType, &TDelphi_Method::ObjectType,
        &TDelphi_Event::ObjectType,      &TDelphi_Routine::ObjectType,  &TDelphi_Constant::ObjectType,
        &TDelphi_Variable::ObjectType,   &TDelphi_Resourcestring::ObjectType,
        &TDelphi_PlainType::ObjectType,  &TDoc_Doc::ObjectType};
    for (const Lookup lookup : lookups) {
        try {
            lookup();
        } catch (const Exception&) {
            // Raised by the fill if a unit needs the type.
        }
    }
}

std::string PopulationTrace(IQ4X_ObjectModels& models) {
    return "UniversePopulation: " + std::to_string(models.GetUniversePopulation());
}

}  // namespace

void BuildDelphiModelBeside(const IntfPtr<IQ4RUnitStructure>& structure, IQ4XStatusReporter* reporter) {
    QS_ASSERT(structure && reporter, kUnit);
    WaitForDelphiModel();
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    QS_ASSERT(models, kUnit);
    const IntfPtr<IQ4X_Object> delphiCode = NewDelphiCode();
    KeepModelTypes();
    const int count = structure->UnitCount();
    reporter->SetMax(count);
    reporter->SetPosition(count);
    if (count > 0) reporter->SetStatusText(structure->GetUnit(count - 1)->Name);
    FillBeside& beside = Beside();
    auto fill = [structure, delphiCode, models] {
        const KeptModelGenerationScope kept;
        const IntfPtr<TqsDelphiModelBuilder> builder(new TqsDelphiModelBuilder);
        const IntfPtr<IQ4XStatusReporter> silent(new TSilentStatusReporter);
        builder->BuildModel(structure.get(), silent.get(), delphiCode.get());
        return PopulationTrace(*models);
    };
    try {
        beside.jobs.Start([fill, &beside] {
            std::string trace;
            std::exception_ptr failure;
            try {
                trace = fill();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(beside.mutex);
            beside.trace = std::move(trace);
            beside.failure = failure;
        });
    } catch (const std::system_error&) {
        // No thread to be had: filled here.
        TracepaneClient().WriteLine(fill());
    }
}

void WaitForDelphiModel() {
    FillBeside& beside = Beside();
    beside.jobs.Wait();
    std::string trace;
    std::exception_ptr failure;
    {
        const std::lock_guard lock(beside.mutex);
        trace.swap(beside.trace);
        std::swap(failure, beside.failure);
    }
    if (!trace.empty()) TracepaneClient().WriteLine(trace);
    if (failure) std::rethrow_exception(failure);
}

void WaitForDelphiModelQuietly() noexcept {
    try {
        WaitForDelphiModel();
    } catch (...) {
        // The way out already has a failure of its own to report.
    }
}

}  // namespace vessaro
