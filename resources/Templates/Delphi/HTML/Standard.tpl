<!-- Help-source templates of the HTML outputs (plain HTML and HTML Help):
     they write the topic files of the units, the library overview and the
     unit dependencies. -->

<!-- The unit topic file: the unit's own topic with the lists of what it
     declares, then a topic for each routine, type, variable, constant and
     resource string. Links go by topic id, so each names a topic written
     here. -->

<Template Name="UnitHelpSource"><!DOCTYPE QSHelpSource>
<QSHelpSource>
<Topic ID="[%Unit.TopicID%]" Title="[%Unit.Name%] unit" K="[%Unit.Name%]">
<H1>[%Unit.Name%] unit</H1>
[%%DocSummary%]
[%%DocDetails%]
[%If Unit.HasRoutines%]<H2>Routines</H2>
<UL>[%Unit.EnumRoutineGroups >> UnitListRoutine%]</UL>
[%Endif%]
[%If Unit.HasOtherTypes%]<H2>Types</H2>
<UL>[%Unit.EnumOtherTypes >> UnitListOtherType%]</UL>
[%Endif%]
[%If Unit.HasGlobalVariables%]<H2>Variables</H2>
<UL>[%Unit.EnumGlobalVariables >> UnitListVariable%]</UL>
[%Endif%]
[%If Unit.HasGlobalConstants%]<H2>Constants</H2>
<UL>[%Unit.EnumGlobalConstants >> UnitListConstant%]</UL>
[%Endif%]
[%If Unit.HasResourceStrings%]<H2>Resource strings</H2>
<UL>[%Unit.EnumResourceStrings >> UnitListResourceString%]</UL>
[%Endif%]
[%%DocExtras%]
</Topic>
[%Unit.EnumRoutineGroups >> RoutineTopic%]
[%Unit.EnumOtherTypes >> OtherTypeTopic%]
[%Unit.EnumGlobalVariables >> VariableTopic%]
[%Unit.EnumGlobalConstants >> ConstantTopic%]
[%Unit.EnumResourceStrings >> ResourceStringTopic%]
</QSHelpSource>
</Template>

<!-- One entry of the unit's lists: a link and the summary. -->
<Template Name="UnitListRoutine">
<LI><Jump ID="[%RoutineGroup.TopicID%]" Text="[%RoutineGroup.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="UnitListOtherType">
<LI><Jump ID="[%OtherType.TopicID%]" Text="[%OtherType.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="UnitListVariable">
<LI><Jump ID="[%Variable.TopicID%]" Text="[%Variable.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="UnitListConstant">
<LI><Jump ID="[%Constant.TopicID%]" Text="[%Constant.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="UnitListResourceString">
<LI><Jump ID="[%ResourceString.TopicID%]" Text="[%ResourceString.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<!-- The topics of the unit-level declarations. Each has the declaring
     unit's topic as its way back. -->
<Template Name="RoutineTopic">
<Topic ID="[%RoutineGroup.TopicID%]" Title="[%RoutineGroup.Name%] routine" K="[%RoutineGroup.Name%]">
<H1>[%RoutineGroup.Name%] routine</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
[%%DocSummary%]
[%If RoutineGroup.IsOverloaded%]<P>This routine is overloaded.</P>
[%Endif%]
[%RoutineGroup.EnumRoutines >> RoutineOverload%]
[%%DocExamplesAndSeeAlso%]
</Topic>
</Template>

<Template Name="RoutineOverload">
<DelphiTypeDecl>[%Routine.Type%] [%Routine.Name%][%Routine.Parameters%][%If Routine.IsFunction%]: [%Routine.ResultType%][%Endif%];</DelphiTypeDecl>
[%If RoutineGroup.IsOverloaded%][%%DocSummary%][%Endif%]
[%%DocDetails%]
[%%DocPeople%]
</Template>

<Template Name="OtherTypeTopic">
<Topic ID="[%OtherType.TopicID%]" Title="[%OtherType.Name%] type" K="[%OtherType.Name%]">
<H1>[%OtherType.Name%] type</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<DelphiTypeDecl>type [%OtherType.Name%] = [%OtherType.Declaration%];</DelphiTypeDecl>
[%%DocSummary%]
[%If OtherType.HasDocumentedEnumValues%]<H3>Values</H3>
<UL>[%OtherType.EnumDocumentedEnumValues >> EnumValueEntry%]</UL>
[%Endif%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<Template Name="EnumValueEntry">
<LI><B>[%DocumentedEnumValue.Name%]</B> [%DocumentedEnumValue.Description%]</LI>
</Template>

<Template Name="VariableTopic">
<Topic ID="[%Variable.TopicID%]" Title="[%Variable.Name%] variable" K="[%Variable.Name%]">
<H1>[%Variable.Name%] variable</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<DelphiTypeDecl>var [%Variable.Name%]: [%Variable.Declaration%];</DelphiTypeDecl>
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<Template Name="ConstantTopic">
<Topic ID="[%Constant.TopicID%]" Title="[%Constant.Name%] constant" K="[%Constant.Name%]">
<H1>[%Constant.Name%] constant</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<Pre>const [%Constant.Name%] [%Constant.Declaration%];</Pre>
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<Template Name="ResourceStringTopic">
<Topic ID="[%ResourceString.TopicID%]" Title="[%ResourceString.Name%] resource string" K="[%ResourceString.Name%]">
<H1>[%ResourceString.Name%] resource string</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<DelphiTypeDecl>resourcestring [%ResourceString.Name%] = [%ResourceString.Text%];</DelphiTypeDecl>
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<!-- The documentation of whatever declaration is current. -->
<Template Name="DocSummary">
[%If BaseObject.HasSummary%]<P>[%BaseObject.Summary%]</P>
[%Endif%]
</Template>

<Template Name="DocSummaryInline">
[%If BaseObject.HasSummary%]: [%BaseObject.Summary%][%Endif%]
</Template>

<!-- Description, parameters, result, exceptions and conditions. -->
<Template Name="DocDetails">
[%If BaseObject.IsDeprecated%]<Note>Deprecated. [%BaseObject.DeprecatedExplanation%]</Note>
[%Endif%]
[%If BaseObject.HasDescription%]<Div>[%BaseObject.Description%]</Div>
[%Endif%]
[%If BaseObject.HasDocumentedParameters%]<H3>Parameters</H3>
<UL>[%BaseObject.EnumDocumentedParameters >> DocParameter%]</UL>
[%Endif%]
[%If BaseObject.HasDocumentedResult%]<H3>Result</H3>
<P>[%BaseObject.DocumentedResult%]</P>
[%Endif%]
[%If BaseObject.HasDocumentedExceptions%]<H3>Exceptions</H3>
<UL>[%BaseObject.EnumDocumentedExceptions >> DocException%]</UL>
[%Endif%]
[%If BaseObject.HasPreconditions%]<H3>Preconditions</H3>
<UL>[%BaseObject.EnumPreconditions >> DocCondition%]</UL>
[%Endif%]
[%If BaseObject.HasPostconditions%]<H3>Postconditions</H3>
<UL>[%BaseObject.EnumPostconditions >> DocCondition%]</UL>
[%Endif%]
</Template>

<!-- Examples, see-also entries, authors, bugs and things still to do.
     An overloaded routine's topic shows the people's part per overload. -->
<Template Name="DocExtras">
[%%DocExamplesAndSeeAlso%]
[%%DocPeople%]
</Template>

<Template Name="DocExamplesAndSeeAlso">
[%If BaseObject.HasExamples%]<H3>[%If BaseObject.HasMoreThanOneExample%]Examples[%Else%]Example[%Endif%]</H3>
[%BaseObject.EnumExamples >> DocExample%]
[%Endif%]
[%If BaseObject.HasSeeAlso%]<H3>See also</H3>
<UL>[%BaseObject.EnumSeeAlso >> DocSeeAlso%]</UL>
[%Endif%]
</Template>

<Template Name="DocPeople">
[%If BaseObject.HasAuthors%]<H3>[%If BaseObject.HasMultipleAuthors%]Authors[%Else%]Author[%Endif%]</H3>
<UL>[%BaseObject.EnumAuthors >> DocAuthor%]</UL>
[%Endif%]
[%If BaseObject.HasBugs%]<H3>Known bugs</H3>
<UL>[%BaseObject.EnumBugs >> DocBug%]</UL>
[%Endif%]
[%If BaseObject.HasTodos%]<H3>To do</H3>
<UL>[%BaseObject.EnumTodos >> DocTodo%]</UL>
[%Endif%]
</Template>

<Template Name="DocParameter">
<LI><B>[%DocumentedParameter.Name%]</B> [%DocumentedParameter.Description%]</LI>
</Template>

<Template Name="DocException">
<LI><B>[%DocumentedException.Name%]</B> [%DocumentedException.Description%]</LI>
</Template>

<Template Name="DocCondition">
<LI>[%Constraint.Content%]</LI>
</Template>

<Template Name="DocExample">
[%If Example.HasTitle%]<P><B>[%Example.Title%]</B></P>
[%Endif%]
<DelphiCode>[%Example.Content%]</DelphiCode>
</Template>

<Template Name="DocSeeAlso">
<LI>[%SeeAlso.Description%]</LI>
</Template>

<Template Name="DocAuthor">
<LI>[%Author.Name%]</LI>
</Template>

<Template Name="DocBug">
<LI>[%Bug.Description%]</LI>
</Template>

<Template Name="DocTodo">
<LI>[%Todo.Description%]</LI>
</Template>

<!-- The library overview: the units with their summaries, and the
     documented database schemas. -->
<Template Name="SimpleLibraryOverview"><!DOCTYPE QSHelpSource>
<QSHelpSource>
<Topic ID="IDH_Library_[%Library.InternalName%]" Title="[%Library.Title%]" K="[%Library.Title%]">
<H1>[%Library.Title%]</H1>
<H2>Units</H2>
<UL>[%Library.EnumUnits >> OverviewUnit%]</UL>
[%If Library.HasDatabaseSchemas%]<H2>Database schemas</H2>
<UL>[%Library.EnumDatabaseSchemas >> OverviewSchema%]</UL>
[%Endif%]
</Topic>
</QSHelpSource>
</Template>

<Template Name="OverviewUnit">
<LI><Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="OverviewSchema">
<LI><B>[%DatabaseSchema.Name%]</B>[%If DatabaseSchema.HasSummary%]: [%DatabaseSchema.Summary%][%Endif%]</LI>
</Template>

<!-- The unit dependencies. -->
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
