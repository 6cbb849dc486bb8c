<Template Name=A>[%A ! %]</Template>
<Template Name='B
'>x</Template>
