/*
 * Renders single help-source elements through sections of a template file on behalf of a builder
 * that is converting the document. Prepare has to come first: it binds the builder and the writer,
 * loads the file and keeps a pointer to each section. RenderElement then puts the element into the
 * template object of that name and executes the section. A Content query leads from that object
 * back to the builder, which may call RenderElement again for an element further in.
 */
#include "output/styling/element_styling.h"

#include <initializer_list>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/writer.h"
#include "output/styling/element_styling_errors.h"
#include "output/styling/nl_dictionary.h"
#include "output/templato/template_parts.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_ElementStyling";

}  // namespace

TqsQ4RElementStylingEngine::TqsQ4RElementStylingEngine() : dictionary_(new TqsQ4RDictionary) {
    RegisterObjectInstance("Note", &note_);
    RegisterObjectInstance("Tip", &tip_);
    RegisterObjectInstance("Warning", &warning_);
    RegisterObjectInstance("Filename", &filename_);
}

// Drops the templates while the registered member objects still exist; the base destructor runs
// only after they are gone.
TqsQ4RElementStylingEngine::~TqsQ4RElementStylingEngine() { ClearTemplates(); }

void TqsQ4RElementStylingEngine::Prepare(IqsElementStylingBuilder* builder, IqsWriter* writer,
                                         const std::string& templateFile) {
    QS_ASSERT(builder, kUnit);
    QS_ASSERT(writer, kUnit);
    builder_ = builder;
    writer_ = IntfPtr<IqsWriter>(writer);
    templateFile_ = templateFile;
    // Tested ahead of the load, so that a missing file is reported with its name as a styling
    // error.
    if (FindFileIgnoringCase(templateFile).empty())
        throw EElementStylingError("Couldn't find the template file: " + templateFile +
                                   " which is needed during the building process.");
    bool loaded = false;
    try {
        loaded = LoadTemplateFile(templateFile);
    } catch (...) {
        // A failed load has dropped the templates.
        noteTemplate_ = tipTemplate_ = warningTemplate_ = filenameTemplate_ = nullptr;
        throw;
    }
    // When nothing was loaded, the section pointers of the earlier load still stand and only the
    // bindings below are renewed.
    if (loaded) {
        noteTemplate_ = tipTemplate_ = warningTemplate_ = filenameTemplate_ = nullptr;
        note_.SetCaption(dictionary_->Translate("Note"));
        tip_.SetCaption(dictionary_->Translate("Tip"));
        warning_.SetCaption(dictionary_->Translate("Warning"));
        noteTemplate_ = RequiredSection("Note");
        tipTemplate_ = RequiredSection("Tip");
        warningTemplate_ = RequiredSection("Warning");
        // May be null: RenderElement then returns false for Filename and leaves the element to its
        // caller.
        filenameTemplate_ = FindTemplate("Filename");
    }
    // Done on every call, even without a reload, because the builder can differ from the one bound
    // before.
    for (TqsTemplatoObject_ElementStyle* object :
         std::initializer_list<TqsTemplatoObject_ElementStyle*>{&note_, &tip_, &warning_, &filename_}) {
        object->SetEngine(this);
        object->SetBuilder(builder);
    }
}

TqsCompiledTemplate* TqsQ4RElementStylingEngine::RequiredSection(const std::string& name) {
    TqsCompiledTemplate* found = FindTemplate(name);
    if (found) return found;
    // Loaded again next time, so the file is checked again.
    ClearTemplates();
    // Sections found before the missing one went with the rest. If Tip is missing, noteTemplate_
    // has already been set and would point at a dropped template.
    noteTemplate_ = tipTemplate_ = warningTemplate_ = filenameTemplate_ = nullptr;
    throw EElementStylingError("Couldn't find the template section named: \"" + name + "\" in the template file: " +
                               templateFile_ +
                               ".\r\n\r\nThis template section is needed during the HTML building process.\r\n\r\n"
                               "Please check that this template section is present in the template file.");
}

void TqsQ4RElementStylingEngine::OutputText(const std::string& text) {
    QS_ASSERT(writer_, kUnit);
    writer_->WriteString(text);
}

TqsTemplatoObject_ElementStyle* TqsQ4RElementStylingEngine::ObjectNamed(const std::string& name) {
    if (SameText(name, "Note")) return &note_;
    if (SameText(name, "Tip")) return &tip_;
    if (SameText(name, "Warning")) return &warning_;
    if (SameText(name, "Filename")) return &filename_;
    return nullptr;
}

TqsCompiledTemplate* TqsQ4RElementStylingEngine::SectionNamed(const std::string& name) const {
    if (SameText(name, "Note")) return noteTemplate_;
    if (SameText(name, "Tip")) return tipTemplate_;
    if (SameText(name, "Warning")) return warningTemplate_;
    if (SameText(name, "Filename")) return filenameTemplate_;
    return nullptr;
}

bool TqsQ4RElementStylingEngine::RenderElement(const std::string& name, TSGML_element* element) {
    TqsTemplatoObject_ElementStyle* object = ObjectNamed(name);
    TqsCompiledTemplate* section = SectionNamed(name);
    if (!object || !section) return false;
    // A note inside a note renders with the same object: the outer element
    // comes back afterwards.
    struct TRestore {
        TqsTemplatoObject_ElementStyle& object;
        TSGML_element* previous;
        // Being a destructor, this also runs when Execute throws. With outer element A and inner
        // element B, the inner call puts back A and the outer call puts back null, so a later
        // Content query outside a rendering raises its error.
        ~TRestore() { object.SetElement(previous); }
    } restore{*object, object->Element()};
    object->SetElement(element);
    section->Execute();
    return true;
}

}  // namespace vessaro
