/*
 * Creates the contents writers and hands them to the component factory, where they are found by
 * output format instead of by class.
 */
#include "output/contents/toc_writer_registration.h"

#include "framework/components/component_factory.h"
#include "output/contents/toc_writer_htmlhelp.h"
#include "output/contents/toc_writer_plainhtml.h"
#include "output/contents/toc_writer_winhelp.h"

namespace vessaro {

void RegisterTocWriters(IQ4XStandardComponentFactory& factory) {
    // Each format has one registered instance, so whatever a writer keeps in members during a run
    // has to be set afresh when the next run starts.
    auto add = [&factory](const char* format, IntfPtr<IInterface> instance, const char* text) {
        factory.RegisterInstanceWithInfo(std::string("BuildProcess/TOCWriters/") + format, "Standard",
                                         std::move(instance), text, "", nullptr);
    };
    add("WinHelp", IntfPtr<IInterface>(new TqsVessaro_TocWriter_WinHelp), "Writes the WinHelp contents file");
    add("PlainHTML", IntfPtr<IInterface>(new TqsVessaro_TocWriter_PlainHTML), "Writes the plain-HTML contents page");
    add("HTMLHelp", IntfPtr<IInterface>(new TqsVessaro_TocWriter_HTMLHelp),
        "Writes the HTML Help contents file");
}

}  // namespace vessaro
