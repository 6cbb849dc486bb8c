<!-- How the previews of the XML editor show notes, tips, warnings and file
     names: boxes drawn as one-cell tables with a coloured background, which
     every HTML display draws. Each section styles one element of the topic
     files: its Caption query writes the box's caption, its Content query the
     element's converted content. -->
<Template Name="Note"><table width="100%" border="0" cellpadding="6" bgcolor="#ddf4ff"><tr><td><font color="#0969da"><b>[%Note.Caption%]</b></font><br>[%Note.Content%]</td></tr></table></Template>
<Template Name="Tip"><table width="100%" border="0" cellpadding="6" bgcolor="#dafbe1"><tr><td><font color="#1a7f37"><b>[%Tip.Caption%]</b></font><br>[%Tip.Content%]</td></tr></table></Template>
<Template Name="Warning"><table width="100%" border="0" cellpadding="6" bgcolor="#ffebe9"><tr><td><font color="#cf222e"><b>[%Warning.Caption%]</b></font><br>[%Warning.Content%]</td></tr></table></Template>
<Template Name="Filename"><code>[%Filename.Content%]</code></Template>
