/*
 * Prepares what a project parse hands to the parser: a search list of directories, one file-name
 * resolver over it, and two settings objects. A shared helper fills both with the same values, and
 * the caller then sets the points where they differ. Questions about other units go to the
 * registry passed in, so the answers depend on what it has merged by then.
 */
#include "sourceanalysis/units/units_in_project_settings.h"

#include "foundation/base/strings.h"
#include "foundation/files/directory_listing_cache.h"
#include "framework/properties/global_settings.h"
#include "sourceanalysis/parsing/doc_comment_processor.h"
#include "sourceanalysis/parsing/simple_filename_resolver.h"
#include "sourceanalysis/units/units_info.h"

namespace vessaro {

namespace {

// The common part of both settings. Whether implementations are parsed, the doc comment processor
// and the checked records are left to the caller.
IntfPtr<IqsDelphiParserSettings> NewSettings(const IntfPtr<IqsProcessingMessages>& messages, const TStringList& defines,
                                             const IntfPtr<IqsFilenameResolver>& resolver,
                                             const IntfPtr<TL0UnitsInfo>& registry) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetProcessingMessages(messages);
    settings->SetDoubleByteAware(VessaroSettings().GetHandleDBCSInDelphiComments());
    settings->SetShowMessages(false);
    // Holds for the uses-clause settings too: they read whole interfaces, not just the uses.
    settings->SetInterfaceUsesOnly(false);
    settings->SetDefines(&defines);
    // One registry object implements the three interfaces, so these questions are answered from
    // the same lists.
    settings->SetEventTypeOracle(IntfPtr<IqsEventTypeOracle>(registry.get()));
    settings->SetDeclaredOracle(IntfPtr<IqsDeclaredOracle>(registry.get()));
    settings->SetPropertySearcher(IntfPtr<IqsPropertySearcher>(registry.get()));
    settings->SetFilenameResolver(resolver);
    return settings;
}

}  // namespace

void AddProjectUnitSearchList(IVessaroProject& project, TStringList& list) {
    const IntfPtr<IQ4RSourceDirectories> directories = project.GetDelphi()->GetSourceDirectories();
    // A project without a directory list adds nothing here, and the global search paths still
    // follow.
    for (int i = 0; directories && i < directories->GetCount(); ++i)
        list.Add(directories->GetItem(i)->GetSourceDir()->GetPath());
    TqsVessaroSettings& settings = VessaroSettings();
    const std::string versionPath = TrimText(settings.GetDelphiSearchPath(project.GetDelphiVersion()));
    const std::string commonPath = TrimText(settings.GetCommonDelphiSearchPath());
    std::string path = versionPath;
    // The separator goes in when both paths have text, so that the last directory of one does not
    // run into the first of the other.
    if (!versionPath.empty() && !commonPath.empty()) path += ";";
    path += commonPath;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        // Blank pieces are dropped: "a; ;b" is cut at 0, 2 and 4 and adds "a" and "b".
        const std::string piece = TrimText(std::string_view(path).substr(start, end - start));
        if (!piece.empty()) list.Add(piece);
        start = end + 1;
    }
}

ProjectParserSettings MakeProjectParserSettings(IVessaroProject& project, IntfPtr<IqsProcessingMessages> messages,
                                                   const IntfPtr<TL0UnitsInfo>& registry,
                                                   std::shared_ptr<DirectoryListingCache> listings,
                                                   std::shared_ptr<CheckedUnitRecords> checked) {
    TStringList defines;
    if (const IntfPtr<IQ4XStrings> projectDefines = project.GetDelphi()->GetAllDefines())
        projectDefines->AppendToStrings(&defines);
    TStringList searchList;
    AddProjectUnitSearchList(project, searchList);
    const IntfPtr<IqsFilenameResolver> resolver(new TqsSimpleFilenameResolver(&searchList, "pas", std::move(listings)));

    ProjectParserSettings result;
    result.Full = NewSettings(messages, defines, resolver, registry);
    result.Full->SetParseImplementation(true);
    result.Full->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
    result.UsesClauses = NewSettings(messages, defines, resolver, registry);
    result.UsesClauses->SetParseImplementation(false);
    // Copied here and moved below; the other way round these settings would receive null.
    result.Full->SetCheckedUnitRecords(checked);
    result.UsesClauses->SetCheckedUnitRecords(std::move(checked));
    return result;
}

}  // namespace vessaro
