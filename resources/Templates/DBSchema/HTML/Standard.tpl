<!-- Schema-doc templates of the HTML outputs (plain HTML and HTML Help):
     one help-source topic for a documented database schema, listing its
     tables, and one topic per table with its properties and its columns.
     A column's topic id is its table's topic with the column's IDName as
     bookmark. -->

<Template Name="DBSchemaDoc"><!DOCTYPE QSHelpSource>
<QSHelpSource>
<Topic ID="[%Schema.TopicID%]" Title="[%Schema.Name%] database schema">

[%%Doc%]<P><B>Tables</B></P>
<Table Border="1">
<TR><TH>Table</TH><TH>Summary</TH></TR>

[%Schema.EnumTables>>TableRow%]</Table>
</Topic>

[%Schema.EnumTables>>TableTopic%]</QSHelpSource>

</Template>

<Template Name="TableRow"><TR><TD><Jump ID="[%Table.TopicID%]" Text="[%Table.Name%]"/></TD><TD>[%Table.Summary%]</TD></TR>

</Template>

<Template Name="TableTopic"><Topic ID="[%Table.TopicID%]" Title="[%Table.Name%] table">
<P>A table of the database schema <Jump ID="[%Schema.TopicID%]" Text="[%Schema.Name%]"/>.</P>

[%%Doc%][%If Table.HasProperties%]<P><B>Properties</B></P>
<UL>

[%Table.EnumProperties>>TablePropertyItem%]</UL>

[%Endif%][%If Table.HasColumns%]<P><B>Columns</B></P>

[%Table.EnumColumns>>ColumnSection%][%Endif%]</Topic>

</Template>

<Template Name="TablePropertyItem"><LI>[%BaseObject.Name%]: [%TableProperty.Value%]</LI>

</Template>

<Template Name="ColumnSection"><P><A Name="[%Column.IDName%]"></A><B>[%Column.Name%]</B></P>

[%%Doc%][%If Column.HasProperties%]<UL>

[%Column.EnumProperties>>ColumnPropertyItem%]</UL>

[%Endif%]</Template>

<Template Name="ColumnPropertyItem"><LI>[%BaseObject.Name%]: [%ColumnProperty.Value%]</LI>

</Template>

<!-- The documentation of whatever BaseObject answers for: the schema, a
     table or a column. -->
<Template Name="Doc">[%If BaseObject.HasSummary%]<P>[%BaseObject.Summary%]</P>

[%Endif%][%If BaseObject.HasDescription%][%BaseObject.Description%][%Endif%]</Template>
