<!-- Every query, enumerator and fragment of the class, interface and
     member objects, over the model of member_model_fixture.h. -->

<Template Name="ClassTopic">class [%Class.Name%] ([%Class.TopicID%], [%Class.TopicURL%]) from [%Class.AncestorName%]
ancestors: [%Class.EnumAncestors_NameOnly >> ClassName%]
interfaces: [%Class.EnumImplementedInterfaces_NameOnly_CommaSeparated >> InterfaceName%]
subclasses: [%Class.EnumDirectSubclasses_NameOnly >> ClassName%]
image: [%Class.ImageStem%] [%Class.ImageFilename%]
[%If Class.HasProperties%]+[%Else%]-[%Endif%]HasProperties [%If Class.HasMethods%]+[%Else%]-[%Endif%]HasMethods [%If Class.HasEvents%]+[%Else%]-[%Endif%]HasEvents [%If Class.HasIntroducedProperties%]+[%Else%]-[%Endif%]HasIntroducedProperties [%If Class.HasIntroducedMethods%]+[%Else%]-[%Endif%]HasIntroducedMethods [%If Class.HasIntroducedEvents%]+[%Else%]-[%Endif%]HasIntroducedEvents [%If Class.HasPropertiesToDisplay%]+[%Else%]-[%Endif%]HasPropertiesToDisplay [%If Class.HasMethodsToDisplay%]+[%Else%]-[%Endif%]HasMethodsToDisplay [%If Class.HasEventsToDisplay%]+[%Else%]-[%Endif%]HasEventsToDisplay [%If Class.HasProperties_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasProperties_PublicPublishedAutomated [%If Class.HasProperties_PrivateProtected%]+[%Else%]-[%Endif%]HasProperties_PrivateProtected [%If Class.HasMethods_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasMethods_PublicPublishedAutomated [%If Class.HasMethods_PrivateProtected%]+[%Else%]-[%Endif%]HasMethods_PrivateProtected [%If Class.HasEvents_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasEvents_PublicPublishedAutomated [%If Class.HasEvents_PrivateProtected%]+[%Else%]-[%Endif%]HasEvents_PrivateProtected [%If Class.IsComponent%]+[%Else%]-[%Endif%]IsComponent [%If Class.IsPacked%]+[%Else%]-[%Endif%]IsPacked [%If Class.HasImage%]+[%Else%]-[%Endif%]HasImage [%If Class.ImplementsInterfaces%]+[%Else%]-[%Endif%]ImplementsInterfaces [%If Class.HasSubclasses%]+[%Else%]-[%Endif%]HasSubclasses
properties: [%Class.EnumProperties >> Prop%]
published properties: [%Class.EnumProperties_PublicPublishedAutomated >> Short%]
introduced properties: [%Class.EnumIntroducedProperties >> Short%]
methods: [%Class.EnumMethods >> Short%]
published methods: [%Class.EnumMethods_PublicPublishedAutomated >> Short%]
groups: [%Class.EnumMethodGroups >> Group%]
published groups: [%Class.EnumMethodGroups_PublicPublishedAutomated >> Short%]
introduced groups: [%Class.EnumIntroducedMethodGroups >> Short%]
events: [%Class.EnumEvents >> Event%]
published events: [%Class.EnumEvents_PublicPublishedAutomated >> Short%]
introduced events: [%Class.EnumIntroducedEvents >> Short%]
property list: [%Class.ListProperties%]
method list: [%Class.ListMethods%]
event list: [%Class.ListEvents%]
</Template>

<Template Name="InterfaceTopic">interface [%Interface.Name%] ([%Interface.TopicID%]) from [%Interface.AncestorName%]
ancestors: [%Interface.EnumAncestors_NameOnly >> InterfaceName%]
sub-interfaces: [%Interface.EnumDirectSubInterfaces_NameOnly >> InterfaceName%]
implementations: [%Interface.EnumDirectImplementations_NameOnly >> ClassName%]
[%If Interface.HasProperties%]+[%Else%]-[%Endif%]HasProperties [%If Interface.HasMethods%]+[%Else%]-[%Endif%]HasMethods [%If Interface.HasEvents%]+[%Else%]-[%Endif%]HasEvents [%If Interface.HasIntroducedProperties%]+[%Else%]-[%Endif%]HasIntroducedProperties [%If Interface.HasIntroducedMethods%]+[%Else%]-[%Endif%]HasIntroducedMethods [%If Interface.HasIntroducedEvents%]+[%Else%]-[%Endif%]HasIntroducedEvents [%If Interface.HasPropertiesToDisplay%]+[%Else%]-[%Endif%]HasPropertiesToDisplay [%If Interface.HasMethodsToDisplay%]+[%Else%]-[%Endif%]HasMethodsToDisplay [%If Interface.HasEventsToDisplay%]+[%Else%]-[%Endif%]HasEventsToDisplay [%If Interface.HasProperties_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasProperties_PublicPublishedAutomated [%If Interface.HasProperties_PrivateProtected%]+[%Else%]-[%Endif%]HasProperties_PrivateProtected [%If Interface.HasMethods_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasMethods_PublicPublishedAutomated [%If Interface.HasMethods_PrivateProtected%]+[%Else%]-[%Endif%]HasMethods_PrivateProtected [%If Interface.HasEvents_PublicPublishedAutomated%]+[%Else%]-[%Endif%]HasEvents_PublicPublishedAutomated [%If Interface.HasEvents_PrivateProtected%]+[%Else%]-[%Endif%]HasEvents_PrivateProtected [%If Interface.HasSubInterfaces%]+[%Else%]-[%Endif%]HasSubInterfaces [%If Interface.HasDirectImplementations%]+[%Else%]-[%Endif%]HasDirectImplementations
properties: [%Interface.EnumProperties >> Prop%]
published properties: [%Interface.EnumProperties_PublicPublishedAutomated >> Short%]
introduced properties: [%Interface.EnumIntroducedProperties >> Short%]
methods: [%Interface.EnumMethods >> Short%]
published methods: [%Interface.EnumMethods_PublicPublishedAutomated >> Short%]
groups: [%Interface.EnumMethodGroups >> Group%]
published groups: [%Interface.EnumMethodGroups_PublicPublishedAutomated >> Short%]
introduced groups: [%Interface.EnumIntroducedMethodGroups >> Short%]
events: [%Interface.EnumEvents >> Event%]
published events: [%Interface.EnumEvents_PublicPublishedAutomated >> Short%]
introduced events: [%Interface.EnumIntroducedEvents >> Short%]
property list: [%Interface.ListProperties%]
method list: [%Interface.ListMethods%]
event list: [%Interface.ListEvents%]
</Template>

<Template Name="ClassName">[%Class_NameOnly.Name%][%If Class_NameOnly.IsEven%]+[%Else%]-[%Endif%] </Template>
<Template Name="InterfaceName">[%Interface_NameOnly.Name%][%If Interface_NameOnly.IsEven%]+[%Else%]-[%Endif%]</Template>
<Template Name="Short">[%BaseObject.Name%][%If BaseObject.IsEven%]+[%Else%]-[%Endif%] </Template>
<Template Name="Prop">
  [%Property.Name%] [%Property.TopicID%] [%Property.TopicURL%] [%Property.Parameters%] [%Property.Type%] = [%Property.DefaultValue%]
    specifiers: [%Property.Specifiers%]
    [%If Property.IsEven%]+[%Else%]-[%Endif%]IsEven [%If Property.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If Property.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If Property.IsOverride%]+[%Else%]-[%Endif%]IsOverride [%If Property.IsReadOnly%]+[%Else%]-[%Endif%]IsReadOnly [%If Property.HasDefaultValue%]+[%Else%]-[%Endif%]HasDefaultValue [%If Property.KnowsType%]+[%Else%]-[%Endif%]KnowsType [%If Property.ImplementsInterfaces%]+[%Else%]-[%Endif%]ImplementsInterfaces [%If Property.ImplementsInterfaces%][%Property.ImplementedInterfaces%][%Endif%]</Template>
<Template Name="Group">
  [%MethodGroup.Name%] [%MethodGroup.TopicID%] [%MethodGroup.TopicURL%] [%MethodGroup.ExampleTopicID%]
    [%If MethodGroup.IsEven%]+[%Else%]-[%Endif%]IsEven [%If MethodGroup.IsOverloaded%]+[%Else%]-[%Endif%]IsOverloaded [%If MethodGroup.HasPublicMethod%]+[%Else%]-[%Endif%]HasPublicMethod [%If MethodGroup.HasProtectedMethod%]+[%Else%]-[%Endif%]HasProtectedMethod [%If MethodGroup.HasPrivateMethod%]+[%Else%]-[%Endif%]HasPrivateMethod [%If MethodGroup.IsNonStatic%]+[%Else%]-[%Endif%]IsNonStatic [%If MethodGroup.IsVirtual%]+[%Else%]-[%Endif%]IsVirtual [%If MethodGroup.IsDynamic%]+[%Else%]-[%Endif%]IsDynamic [%If MethodGroup.IsOverride%]+[%Else%]-[%Endif%]IsOverride [%If MethodGroup.IsMessage%]+[%Else%]-[%Endif%]IsMessage [%If MethodGroup.IsAbstract%]+[%Else%]-[%Endif%]IsAbstract [%If MethodGroup.IsReintroduced%]+[%Else%]-[%Endif%]IsReintroduced
    overloads: [%MethodGroup.EnumMethods >> Method%]</Template>
<Template Name="Method">
      [%Method.Index%] [%Method.Type%] [%Method.Name%][%Method.Parameters%][%If Method.IsFunction%]: [%Method.ResultType%][%Endif%] [%Method.TopicID%] [%Method.TopicURL%] message [%Method.MessageExpression%] body [%Method.Implementation%]
        [%If Method.IsEven%]+[%Else%]-[%Endif%]IsEven [%If Method.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If Method.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If Method.IsAbstract%]+[%Else%]-[%Endif%]IsAbstract [%If Method.IsVirtual%]+[%Else%]-[%Endif%]IsVirtual [%If Method.IsDynamic%]+[%Else%]-[%Endif%]IsDynamic [%If Method.IsMessage%]+[%Else%]-[%Endif%]IsMessage [%If Method.IsOverride%]+[%Else%]-[%Endif%]IsOverride [%If Method.IsNonStatic%]+[%Else%]-[%Endif%]IsNonStatic [%If Method.IsReintroduced%]+[%Else%]-[%Endif%]IsReintroduced [%If Method.HasImplementation%]+[%Else%]-[%Endif%]HasImplementation
        ancestor: [%If AncestorMethod.Exists%][%AncestorMethod.Name%] [%AncestorMethod.TopicID%] [%AncestorMethod.Type%][%AncestorMethod.Parameters%] [%AncestorMethod.Index%] [%If AncestorMethod.IsVirtual%]+[%Else%]-[%Endif%]IsVirtual [%If AncestorMethod.IsOverride%]+[%Else%]-[%Endif%]IsOverride[%Else%]none[%Endif%]</Template>
<Template Name="Event">
  [%Event.Name%] [%Event.TopicID%] [%Event.TopicURL%] [%If Event.IsEven%]+[%Else%]-[%Endif%]IsEven [%If Event.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If Event.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If Event.HasEventTypeInfo%]+[%Else%]-[%Endif%]HasEventTypeInfo
    type: [%If Event.HasEventTypeInfo%][%EventType.Name%] [%EventType.TopicID%] [%EventType.Parameters%] [%EventType.ResultType%] [%If EventType.IsFunction%]+[%Else%]-[%Endif%]IsFunction[%Else%]none [%EventType.Parameters%][%If EventType.IsFunction%]function[%Endif%][%Endif%]</Template>

<Template Name="pmeSmallHeader_PropertyInCurrentClass">
  [[%PMEClass.Name%]]</Template>

<Template Name="pmeSmallHeader_PropertyInDerivedClass">
  [from [%PMEClass.Name%]]</Template>

<Template Name="pmeEntry_PropertyInClass">
    [%PMEProperty.Name%] of [%PMEProperty.ClassName%]/[%PMEProperty.InterfaceName%] [%If PMEProperty.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If PMEProperty.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If PMEProperty.IsPublic%]+[%Else%]-[%Endif%]IsPublic [%If PMEProperty.IsPublished%]+[%Else%]-[%Endif%]IsPublished [%If PMEProperty.IsReadOnly%]+[%Else%]-[%Endif%]IsReadOnly [%If PMEProperty.HasSummary%]"[%PMEProperty.Summary%]"[%Else%]-Summary[%Endif%]</Template>

<Template Name="pmeSmallHeader_MethodInCurrentClass">
  [[%PMEClass.Name%]]</Template>

<Template Name="pmeSmallHeader_MethodInDerivedClass">
  [from [%PMEClass.Name%]]</Template>

<Template Name="pmeEntry_MethodInClass">
    [%PMEMethod.Name%] of [%PMEMethod.ClassName%]/[%PMEMethod.InterfaceName%] [%If PMEMethod.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If PMEMethod.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If PMEMethod.IsPublic%]+[%Else%]-[%Endif%]IsPublic [%If PMEMethod.IsPublished%]+[%Else%]-[%Endif%]IsPublished [%If PMEMethod.IsAbstract%]+[%Else%]-[%Endif%]IsAbstract [%If PMEMethod.IsVirtual%]+[%Else%]-[%Endif%]IsVirtual [%If PMEMethod.IsDynamic%]+[%Else%]-[%Endif%]IsDynamic [%If PMEMethod.IsOverride%]+[%Else%]-[%Endif%]IsOverride [%If PMEMethod.IsMessage%]+[%Else%]-[%Endif%]IsMessage [%If PMEMethod.HasSummary%]"[%PMEMethod.Summary%]"[%Else%]-Summary[%Endif%]</Template>

<Template Name="pmeSmallHeader_EventInCurrentClass">
  [[%PMEClass.Name%]]</Template>

<Template Name="pmeSmallHeader_EventInDerivedClass">
  [from [%PMEClass.Name%]]</Template>

<Template Name="pmeEntry_EventInClass">
    [%PMEEvent.Name%] of [%PMEEvent.ClassName%]/[%PMEEvent.InterfaceName%] [%If PMEEvent.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If PMEEvent.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If PMEEvent.IsPublic%]+[%Else%]-[%Endif%]IsPublic [%If PMEEvent.IsPublished%]+[%Else%]-[%Endif%]IsPublished [%If PMEEvent.HasSummary%]"[%PMEEvent.Summary%]"[%Else%]-Summary[%Endif%]</Template>

<Template Name="pmeSmallHeader_PropertyInCurrentInterface">
  [[%PMEInterface.Name%]]</Template>

<Template Name="pmeSmallHeader_PropertyInDerivedInterface">
  [from [%PMEInterface.Name%]]</Template>

<Template Name="pmeEntry_PropertyInInterface">
    [%PMEProperty.Name%] of [%PMEProperty.ClassName%]/[%PMEProperty.InterfaceName%] [%If PMEProperty.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If PMEProperty.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If PMEProperty.IsPublic%]+[%Else%]-[%Endif%]IsPublic [%If PMEProperty.IsPublished%]+[%Else%]-[%Endif%]IsPublished</Template>

<Template Name="pmeEntry_MethodInInterface">
    [%PMEMethod.Name%] of [%PMEMethod.ClassName%]/[%PMEMethod.InterfaceName%] [%If PMEMethod.IsPrivate%]+[%Else%]-[%Endif%]IsPrivate [%If PMEMethod.IsProtected%]+[%Else%]-[%Endif%]IsProtected [%If PMEMethod.IsPublic%]+[%Else%]-[%Endif%]IsPublic [%If PMEMethod.IsPublished%]+[%Else%]-[%Endif%]IsPublished</Template>
