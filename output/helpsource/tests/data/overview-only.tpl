<!-- A template file without the unit template. -->
<Template Name="SimpleLibraryOverview">overview</Template>
<Template Name="UnitDependencyTopicsFileStart">start</Template>
<Template Name="UnitDependencyTopic">[%Unit_NameOnly.Name%]</Template>
