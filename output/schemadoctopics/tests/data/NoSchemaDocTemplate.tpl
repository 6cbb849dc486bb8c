<!-- A schema-doc template file that lacks the template "DBSchemaDoc". -->
<Template Name="Other">other</Template>
