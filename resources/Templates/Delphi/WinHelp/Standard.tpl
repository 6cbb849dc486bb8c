<!-- Help-source templates of the WinHelp output: they write the topic files
     of the units, the library overview and the unit dependencies. -->

<!-- The unit topic file: the unit's own topic with the units it uses
     (linked where the build documents them), the way to its dependencies
     and the lists of what it declares, then a topic for each routine, type,
     variable, constant and resource string, and the class and interface
     topics. Jumps go by topic id, so each names a topic written here; See
     elements link only where the output has the topic. -->

<Template Name="UnitHelpSource"><!DOCTYPE QSHelpSource>
<QSHelpSource>
<Topic ID="[%Unit.TopicID%]" Title="[%Unit.Name%] unit" K="[%Unit.Name%]">
<H1>[%Unit.Name%] unit</H1>
[%%DocSummary%]
[%If Unit.HasInterfaceUses%]<P><B>Uses:</B> [%Unit.EnumInterfaceUses_NameOnly_CommaSeparated >> UsedUnit%]</P>
[%Endif%][%If Unit.HasImplementationUses%]<P><B>Implementation uses:</B> [%Unit.EnumImplementationUses_NameOnly_CommaSeparated >> UsedUnit%]</P>
[%Endif%][%If Options.IncludeUnitDependencies%]<P><Jump ID="IDH_UnitDependencies_[%Unit.Name%]" Text="Dependencies of [%Unit.Name%]"/></P>
[%Endif%]
[%%DocDetails%]
[%If Unit.HasClasses%]<H2>Classes</H2>
<UL>[%Unit.EnumClasses >> UnitListClass%]</UL>
[%Endif%]
[%If Unit.HasInterfaces%]<H2>Interfaces</H2>
<UL>[%Unit.EnumInterfaces >> UnitListInterface%]</UL>
[%Endif%]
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
[%%ClassAndInterfaceTopics%]
</QSHelpSource>
</Template>

<!-- A unit its uses clause names: a link where the output has its topic. -->
<Template Name="UsedUnit"><See Unit="[%Unit_NameOnly.Name%]"/></Template>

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
<Topic ID="[%OtherType.TopicID%]" Title="[%OtherType.DistinctName%] type" K="[%OtherType.DistinctName%]">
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
<Topic ID="[%Variable.TopicID%]" Title="[%Variable.DistinctName%] variable" K="[%Variable.DistinctName%]">
<H1>[%Variable.Name%] variable</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<DelphiTypeDecl>var [%Variable.Name%]: [%Variable.Declaration%];</DelphiTypeDecl>
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<Template Name="ConstantTopic">
<Topic ID="[%Constant.TopicID%]" Title="[%Constant.DistinctName%] constant" K="[%Constant.DistinctName%]">
<H1>[%Constant.Name%] constant</H1>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<Pre>const [%Constant.Name%] [%Constant.Declaration%];</Pre>
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Topic>
</Template>

<Template Name="ResourceStringTopic">
<Topic ID="[%ResourceString.TopicID%]" Title="[%ResourceString.DistinctName%] resource string" K="[%ResourceString.DistinctName%]">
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
[%%CategoryTopics%]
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
<H1>[%Unit_NameOnly.Name%] dependencies</H1>
<P>Unit <See Unit="[%Unit_NameOnly.Name%]"> uses: [%Unit_NameOnly.UsesList%]</P>
<P>Used by: [%Unit_NameOnly.UsedByList%]</P>
<P>Units in bold are used in the interface section.</P>
</Topic>
</Template>

<!-- Class and interface topics: the declaration line, the unit, the
     ancestry and the implemented interfaces (linked where the output has
     their topics), the palette picture of a component, the member lists of
     the type and its ancestors (a member the type overrides or redeclares
     shows once, with the type), and a topic for each documented property,
     method and event. "UnitHelpSource" calls "ClassAndInterfaceTopics" for
     the unit being written. -->

<Template Name="UnitListClass">
<LI><Jump ID="[%Class.TopicID%]" Text="[%Class.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="UnitListInterface">
<LI><Jump ID="[%Interface.TopicID%]" Text="[%Interface.Name%]"/>[%%DocSummaryInline%]</LI>
</Template>

<Template Name="ClassAndInterfaceTopics">
[%Unit.EnumClasses >> ClassTopic%]
[%Unit.EnumInterfaces >> InterfaceTopic%]
</Template>

<Template Name="ClassTopic">
<Topic ID="[%Class.TopicID%]" Title="[%Class.DistinctName%] class" K="[%Class.DistinctName%]">
<H1>[%Class.Name%] class</H1>
[%If Class.HasImage%]<P><Img Src="[%Class.ImageFilename%]" Alt="[%Class.Name%]"/></P>
[%Endif%]
[%%DocSummary%]
<DelphiTypeDecl>type [%Class.Name%] = [%If Class.IsPacked%]packed [%Endif%]class([%Class.AncestorName%][%If Class.ImplementsInterfaces%], [%Class.EnumImplementedInterfaces_NameOnly_CommaSeparated >> DeclaredInterface%][%Endif%])</DelphiTypeDecl>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<P><B>Ancestry:</B> [%Class.EnumAncestors_NameOnly >> AncestorOfClass%][%Class.Name%]</P>
[%If Class.ImplementsInterfaces%]<P><B>Implements:</B> [%Class.EnumImplementedInterfaces_NameOnly_CommaSeparated >> ImplementedInterface%]</P>
[%Endif%]
[%If Class.HasSubclasses%]<P><B>Direct descendants:</B> [%Class.EnumDirectSubclasses_NameOnly >> DescendantClass%]</P>
[%Endif%]
[%If Class.IsComponent%]<P>[%Class.Name%] is a component.</P>
[%Endif%]
[%%DocDetails%]
[%If Options.IncludeIntopicPMEList%][%If Class.HasPropertiesToDisplay%]<H2>Properties</H2>
[%Class.ListProperties%][%Endif%]
[%If Class.HasMethodsToDisplay%]<H2>Methods</H2>
[%Class.ListMethods%][%Endif%]
[%If Class.HasEventsToDisplay%]<H2>Events</H2>
[%Class.ListEvents%][%Endif%][%Endif%]
[%%DocExtras%]
</Topic>
[%Class.EnumIntroducedProperties >> ClassPropertyTopic%]
[%Class.EnumIntroducedMethodGroups >> ClassMethodGroupTopic%]
[%Class.EnumIntroducedEvents >> ClassEventTopic%]
</Template>

<Template Name="InterfaceTopic">
<Topic ID="[%Interface.TopicID%]" Title="[%Interface.DistinctName%] interface" K="[%Interface.DistinctName%]">
<H1>[%Interface.Name%] interface</H1>
[%%DocSummary%]
<DelphiTypeDecl>type [%Interface.Name%] = interface([%Interface.AncestorName%])</DelphiTypeDecl>
<P>Unit: <Jump ID="[%Unit.TopicID%]" Text="[%Unit.Name%]"/></P>
<P><B>Ancestry:</B> [%Interface.EnumAncestors_NameOnly >> AncestorOfInterface%][%Interface.Name%]</P>
[%If Interface.HasSubInterfaces%]<P><B>Direct descendants:</B> [%Interface.EnumDirectSubInterfaces_NameOnly >> DescendantInterface%]</P>
[%Endif%]
[%If Interface.HasDirectImplementations%]<P><B>Implemented by:</B> [%Interface.EnumDirectImplementations_NameOnly >> DescendantClass%]</P>
[%Endif%]
[%%DocDetails%]
[%If Options.IncludeIntopicPMEList%][%If Interface.HasPropertiesToDisplay%]<H2>Properties</H2>
[%Interface.ListProperties%][%Endif%]
[%If Interface.HasMethodsToDisplay%]<H2>Methods</H2>
[%Interface.ListMethods%][%Endif%]
[%If Interface.HasEventsToDisplay%]<H2>Events</H2>
[%Interface.ListEvents%][%Endif%][%Endif%]
[%%DocExtras%]
</Topic>
[%Interface.EnumIntroducedProperties >> InterfacePropertyTopic%]
[%Interface.EnumIntroducedMethodGroups >> InterfaceMethodGroupTopic%]
[%Interface.EnumIntroducedEvents >> InterfaceEventTopic%]
</Template>

<!-- Ancestors and implemented interfaces are often declared outside the
     library: a See element links them where the output has their topic and
     names them otherwise. -->
<Template Name="AncestorOfClass"><See Class="[%Class_NameOnly.Name%]"/> &gt; </Template>
<Template Name="AncestorOfInterface"><See Interface="[%Interface_NameOnly.Name%]"/> &gt; </Template>
<Template Name="ImplementedInterface"><See Interface="[%Interface_NameOnly.Name%]"/></Template>
<Template Name="DeclaredInterface">[%Interface_NameOnly.Name%]</Template>
<Template Name="DescendantClass"><See Class="[%Class_NameOnly.Name%]"/> </Template>
<Template Name="DescendantInterface"><See Interface="[%Interface_NameOnly.Name%]"/> </Template>

<Template Name="ClassPropertyTopic">
<Topic ID="[%Property.TopicID%]" Title="[%Class.DistinctName%].[%Property.Name%] property" K="[%Property.Name%]">
<H1>[%Class.Name%].[%Property.Name%] property</H1>
<P>Property of <Jump ID="[%Class.TopicID%]" Text="[%Class.Name%]"/>[%If Property.IsProtected%] (protected)[%Endif%]</P>
[%%PropertyTopicBody%]
</Topic>
</Template>

<Template Name="ClassMethodGroupTopic">
<Topic ID="[%MethodGroup.TopicID%]" Title="[%Class.DistinctName%].[%MethodGroup.Name%] method" K="[%MethodGroup.Name%]">
<H1>[%Class.Name%].[%MethodGroup.Name%] method</H1>
<P>Method of <Jump ID="[%Class.TopicID%]" Text="[%Class.Name%]"/></P>
[%%MethodGroupTopicBody%]
</Topic>
</Template>

<Template Name="ClassEventTopic">
<Topic ID="[%Event.TopicID%]" Title="[%Class.DistinctName%].[%Event.Name%] event" K="[%Event.Name%]">
<H1>[%Class.Name%].[%Event.Name%] event</H1>
<P>Event of <Jump ID="[%Class.TopicID%]" Text="[%Class.Name%]"/>[%If Event.IsProtected%] (protected)[%Endif%]</P>
[%%EventTopicBody%]
</Topic>
</Template>

<Template Name="InterfacePropertyTopic">
<Topic ID="[%Property.TopicID%]" Title="[%Interface.DistinctName%].[%Property.Name%] property" K="[%Property.Name%]">
<H1>[%Interface.Name%].[%Property.Name%] property</H1>
<P>Property of <Jump ID="[%Interface.TopicID%]" Text="[%Interface.Name%]"/>[%If Property.IsProtected%] (protected)[%Endif%]</P>
[%%PropertyTopicBody%]
</Topic>
</Template>

<Template Name="InterfaceMethodGroupTopic">
<Topic ID="[%MethodGroup.TopicID%]" Title="[%Interface.DistinctName%].[%MethodGroup.Name%] method" K="[%MethodGroup.Name%]">
<H1>[%Interface.Name%].[%MethodGroup.Name%] method</H1>
<P>Method of <Jump ID="[%Interface.TopicID%]" Text="[%Interface.Name%]"/></P>
[%%MethodGroupTopicBody%]
</Topic>
</Template>

<Template Name="InterfaceEventTopic">
<Topic ID="[%Event.TopicID%]" Title="[%Interface.DistinctName%].[%Event.Name%] event" K="[%Event.Name%]">
<H1>[%Interface.Name%].[%Event.Name%] event</H1>
<P>Event of <Jump ID="[%Interface.TopicID%]" Text="[%Interface.Name%]"/>[%If Event.IsProtected%] (protected)[%Endif%]</P>
[%%EventTopicBody%]
</Topic>
</Template>

<Template Name="PropertyTopicBody">
<P><B>property</B> [%Property.Name%][%Property.Parameters%][%If Property.KnowsType%]: [%Property.Type%][%Endif%][%If Options.IncludePropertySpecifiers%] [%Property.Specifiers%][%Endif%];</P>
[%If Property.IsOverride%]<P>The property is redeclared from an ancestor.</P>
[%Endif%]
[%If Property.IsReadOnly%]<P>The property can only be read.</P>
[%Endif%]
[%%DocSummary%]
[%If Property.HasDefaultValue%]<P><B>Default value:</B> [%Property.DefaultValue%]</P>
[%Endif%]
[%If Property.ImplementsInterfaces%]<P><B>Implements:</B> [%Property.ImplementedInterfaces%]</P>
[%Endif%]
[%%DocDetails%]
[%%DocExtras%]
</Template>

<Template Name="MethodGroupTopicBody">
[%%DocSummary%]
[%If MethodGroup.IsOverloaded%]<P>This method is overloaded.</P>
[%Endif%]
[%MethodGroup.EnumMethods >> MethodOverload%]
[%%DocExamplesAndSeeAlso%]
</Template>

<!-- One overload: its declaration, directives and documentation; the
     ancestor's version is linked when it is public or published, whose
     topics every output writes. -->
<Template Name="MethodOverload">
<DelphiTypeDecl>[%Method.Type%] [%Method.Name%][%Method.Parameters%][%If Method.IsFunction%]: [%Method.ResultType%][%Endif%];</DelphiTypeDecl>
[%If Method.IsProtected%]<P>Protected.</P>
[%Endif%][%If Method.IsAbstract%]<P>Abstract.</P>
[%Endif%][%If Method.IsVirtual%]<P>Virtual.</P>
[%Endif%][%If Method.IsDynamic%]<P>Dynamic.</P>
[%Endif%][%If Method.IsReintroduced%]<P>Reintroduced.</P>
[%Endif%][%If Method.IsMessage%]<P>Handles the message [%Method.MessageExpression%].</P>
[%Endif%][%If Method.IsOverride%]<P>Overrides the ancestor's method[%If AncestorMethod.Exists%][%If AncestorMethod.IsPrivate%][%Else%][%If AncestorMethod.IsProtected%][%Else%] <Jump ID="[%AncestorMethod.TopicID%]" Text="[%AncestorMethod.Name%]"/>[%Endif%][%Endif%][%Endif%].</P>
[%Endif%]
[%If MethodGroup.IsOverloaded%][%%DocSummary%][%Endif%]
[%%DocDetails%]
[%%DocPeople%]
[%If Options.IncludeImplementation%][%If Method.HasImplementation%]<H3>Implementation</H3>
<DelphiCode>[%Method.Implementation%]</DelphiCode>
[%Endif%][%Endif%]
</Template>

<Template Name="EventTopicBody">
[%If Event.HasEventTypeInfo%]<P><B>Type:</B> [%EventType.Name%]</P>
<DelphiTypeDecl>[%If EventType.IsFunction%]function[%Else%]procedure[%Endif%][%EventType.Parameters%][%If EventType.IsFunction%]: [%EventType.ResultType%][%Endif%] of object;</DelphiTypeDecl>
[%Endif%]
[%%DocSummary%]
[%%DocDetails%]
[%%DocExtras%]
</Template>

<!-- The member lists of class and interface topics: a heading for the
     type itself and one for each ancestor with members to show, then one
     line per member with its summary. -->

<Template Name="pmeSmallHeader_PropertyInCurrentClass">
<P><B>Introduced in [%PMEClass.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_PropertyInDerivedClass">
<P><B>Inherited from <See Unit="[%PMEClass.UnitName%]" Class="[%PMEClass.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_PropertyInClass">
<P><See Unit="[%PMEProperty.UnitName%]" Class="[%PMEProperty.ClassName%]" Property="[%PMEProperty.Name%]"/>[%If PMEProperty.IsProtected%] (protected)[%Endif%][%If PMEProperty.IsPublished%] (published)[%Endif%][%If PMEProperty.IsReadOnly%] (read-only)[%Endif%][%If PMEProperty.HasSummary%]: [%PMEProperty.Summary%][%Endif%]</P>
</Template>

<Template Name="pmeSmallHeader_MethodInCurrentClass">
<P><B>Introduced in [%PMEClass.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_MethodInDerivedClass">
<P><B>Inherited from <See Unit="[%PMEClass.UnitName%]" Class="[%PMEClass.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_MethodInClass">
<P><See Unit="[%PMEMethod.UnitName%]" Class="[%PMEMethod.ClassName%]" Method="[%PMEMethod.Name%]"/>[%If PMEMethod.IsProtected%] (protected)[%Endif%][%If PMEMethod.IsPublished%] (published)[%Endif%][%If PMEMethod.IsAbstract%] (abstract)[%Endif%][%If PMEMethod.IsVirtual%] (virtual)[%Endif%][%If PMEMethod.IsDynamic%] (dynamic)[%Endif%][%If PMEMethod.IsOverride%] (override)[%Endif%][%If PMEMethod.IsMessage%] (message)[%Endif%][%If PMEMethod.HasSummary%]: [%PMEMethod.Summary%][%Endif%]</P>
</Template>

<Template Name="pmeSmallHeader_EventInCurrentClass">
<P><B>Introduced in [%PMEClass.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_EventInDerivedClass">
<P><B>Inherited from <See Unit="[%PMEClass.UnitName%]" Class="[%PMEClass.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_EventInClass">
<P><See Unit="[%PMEEvent.UnitName%]" Class="[%PMEEvent.ClassName%]" Event="[%PMEEvent.Name%]"/>[%If PMEEvent.IsProtected%] (protected)[%Endif%][%If PMEEvent.IsPublished%] (published)[%Endif%][%If PMEEvent.HasSummary%]: [%PMEEvent.Summary%][%Endif%]</P>
</Template>

<Template Name="pmeSmallHeader_PropertyInCurrentInterface">
<P><B>Introduced in [%PMEInterface.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_PropertyInDerivedInterface">
<P><B>Inherited from <See Unit="[%PMEInterface.UnitName%]" Interface="[%PMEInterface.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_PropertyInInterface">
<P><See Unit="[%PMEProperty.UnitName%]" Interface="[%PMEProperty.InterfaceName%]" Property="[%PMEProperty.Name%]"/>[%If PMEProperty.IsProtected%] (protected)[%Endif%][%If PMEProperty.IsPublished%] (published)[%Endif%][%If PMEProperty.IsReadOnly%] (read-only)[%Endif%][%If PMEProperty.HasSummary%]: [%PMEProperty.Summary%][%Endif%]</P>
</Template>

<Template Name="pmeSmallHeader_MethodInCurrentInterface">
<P><B>Introduced in [%PMEInterface.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_MethodInDerivedInterface">
<P><B>Inherited from <See Unit="[%PMEInterface.UnitName%]" Interface="[%PMEInterface.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_MethodInInterface">
<P><See Unit="[%PMEMethod.UnitName%]" Interface="[%PMEMethod.InterfaceName%]" Method="[%PMEMethod.Name%]"/>[%If PMEMethod.IsProtected%] (protected)[%Endif%][%If PMEMethod.IsPublished%] (published)[%Endif%][%If PMEMethod.IsAbstract%] (abstract)[%Endif%][%If PMEMethod.IsVirtual%] (virtual)[%Endif%][%If PMEMethod.IsDynamic%] (dynamic)[%Endif%][%If PMEMethod.IsOverride%] (override)[%Endif%][%If PMEMethod.IsMessage%] (message)[%Endif%][%If PMEMethod.HasSummary%]: [%PMEMethod.Summary%][%Endif%]</P>
</Template>

<Template Name="pmeSmallHeader_EventInCurrentInterface">
<P><B>Introduced in [%PMEInterface.Name%]</B></P>
</Template>

<Template Name="pmeSmallHeader_EventInDerivedInterface">
<P><B>Inherited from <See Unit="[%PMEInterface.UnitName%]" Interface="[%PMEInterface.Name%]"/></B></P>
</Template>

<Template Name="pmeEntry_EventInInterface">
<P><See Unit="[%PMEEvent.UnitName%]" Interface="[%PMEEvent.InterfaceName%]" Event="[%PMEEvent.Name%]"/>[%If PMEEvent.IsProtected%] (protected)[%Endif%][%If PMEEvent.IsPublished%] (published)[%Endif%][%If PMEEvent.HasSummary%]: [%PMEEvent.Summary%][%Endif%]</P>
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
