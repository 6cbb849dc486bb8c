<!-- Help-source templates of the HTML outputs (plain HTML and HTML Help):
     they write the topic files of the units, the library overview and the
     unit dependencies. -->

<Template Name="UnitHelpSource"><!DOCTYPE QSHelpSource>
<QSHelpSource>
</QSHelpSource>
</Template>

<Template Name="SimpleLibraryOverview"><!DOCTYPE QSHelpSource>
<QSHelpSource>
[%%CategoryTopics%]
</QSHelpSource>
</Template>

<Template Name="UnitDependencyTopicsFileStart"><!DOCTYPE QSHelpSource>
<QSHelpSource>
</Template>

<Template Name="UnitDependencyTopic">
<Topic ID="IDH_UnitDependencies_[%Unit_NameOnly.Name%]" Title="[%Unit_NameOnly.Name%] dependencies">
<P>Unit <See Unit="[%Unit_NameOnly.Name%]"> uses: [%Unit_NameOnly.UsesList%]</P>
<P>Used by: [%Unit_NameOnly.UsedByList%]</P>
<P>Units in bold are used in the interface section.</P>
</Topic>
</Template>

<!-- Categories: a topic per category of the build (the "Overview" link of
     each category book in the contents opens it), written with the library
     overview, and a line naming the categories of a tagged declaration for
     its own topic (the template CategoryLines, with the declaration current in
     BaseObject). -->

<Template Name="CategoryTopics">[%Categories.EnumCategories>>CategoryTopic%]</Template>

<Template Name="CategoryTopic">
<Topic ID="[%Category.TopicID%]" Title="[%Category.Title%]">
<H1>[%Category.Title%]</H1>
[%If Category.HasSummary%]<P>[%Category.Summary%]</P>
[%Endif%][%If Category.HasDescription%][%Category.Description%]
[%Endif%][%If Category.HasEntries%][%%CategoryEntryLists%][%Else%]<P>Nothing is in this category yet.</P>
[%Endif%]</Topic>
</Template>

<Template Name="CategoryEntryLists">[%If Category.HasUnits%]<H2>Units</H2>
[%Category.EnumUnits>>CategoryEntryLine%][%Endif%][%If Category.HasClasses%]<H2>Classes</H2>
[%Category.EnumClasses>>CategoryEntryLine%][%Endif%][%If Category.HasInterfaces%]<H2>Interfaces</H2>
[%Category.EnumInterfaces>>CategoryEntryLine%][%Endif%][%If Category.HasRoutines%]<H2>Routines</H2>
[%Category.EnumRoutines>>CategoryEntryLine%][%Endif%][%If Category.HasOtherTypes%]<H2>Types</H2>
[%Category.EnumOtherTypes>>CategoryEntryLine%][%Endif%][%If Category.HasGlobalVariables%]<H2>Variables</H2>
[%Category.EnumVariables>>CategoryEntryLine%][%Endif%][%If Category.HasGlobalConstants%]<H2>Constants</H2>
[%Category.EnumConstants>>CategoryEntryLine%][%Endif%][%If Category.HasProperties%]<H2>Properties</H2>
[%Category.EnumProperties>>CategoryEntryLine%][%Endif%][%If Category.HasMethods%]<H2>Methods</H2>
[%Category.EnumMethods>>CategoryEntryLine%][%Endif%][%If Category.HasEvents%]<H2>Events</H2>
[%Category.EnumEvents>>CategoryEntryLine%][%Endif%]</Template>

<Template Name="CategoryEntryLine"><P><Jump ID="[%CategoryEntry.TopicID%]" Text="[%CategoryEntry.LinkText%]"/>[%If CategoryEntry.HasSummary%]: [%CategoryEntry.Summary%][%Endif%]</P>
</Template>

<Template Name="CategoryLines">[%If BaseObject.HasCategories%]<P>Categories: [%BaseObject.EnumCategories>>CategoryLink%]</P>
[%Endif%]</Template>

<Template Name="CategoryLink"><Jump ID="[%Category.TopicID%]" Text="[%Category.Title%]"/> </Template>
