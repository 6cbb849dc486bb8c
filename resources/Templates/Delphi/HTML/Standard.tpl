<!-- Help-source templates of the HTML outputs (plain HTML and HTML Help):
     they write the topic files of the units, the library overview and the
     unit dependencies. -->

<Template Name="UnitHelpSource"><!DOCTYPE QSHelpSource>
<QSHelpSource>
</QSHelpSource>
</Template>

<Template Name="SimpleLibraryOverview"><!DOCTYPE QSHelpSource>
<QSHelpSource>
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
