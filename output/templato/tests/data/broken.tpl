<Template Name="Page">
[%Demo.Age%]
[%If Demo.Maybe%]x[%Endif%]
</Template>
