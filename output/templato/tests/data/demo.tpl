<!-- Templates for trying "vessaro-tool template run" -->
<Template Name="Page">
Name: [%Demo.Name%].

[%If Demo.Yes%]Yes is true.[%Else%]Yes is false.[%Endif%] Items:

[%Demo.EnumItems >> Item%]
</Template>

<Template Name=Item>[%Item.Index%]. [%Item.Name%][%If Item.IsEven%] (even)[%Endif%];

</Template>
