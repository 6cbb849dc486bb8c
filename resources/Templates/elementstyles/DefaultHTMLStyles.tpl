<!-- How HTML pages show notes, tips, warnings and file names. Each section
     styles one element of the topic files: its Caption query writes the
     box's caption, its Content query the element's converted content. Copy
     this file under another name and choose it in the output's settings to
     restyle them. -->
<Template Name="Note"><div class="note" style="margin:0.5em 0; padding:0.3em 0.6em; border:1px solid #7F9DB9; background:#EEF3FA"><p style="margin:0 0 0.3em 0"><b>[%Note.Caption%]</b></p>[%Note.Content%]</div></Template>
<Template Name="Tip"><div class="tip" style="margin:0.5em 0; padding:0.3em 0.6em; border:1px solid #8DB98D; background:#F0F8F0"><p style="margin:0 0 0.3em 0"><b>[%Tip.Caption%]</b></p>[%Tip.Content%]</div></Template>
<Template Name="Warning"><div class="warning" style="margin:0.5em 0; padding:0.3em 0.6em; border:1px solid #C40000; background:#FDF0F0"><p style="margin:0 0 0.3em 0; color:#C40000"><b>[%Warning.Caption%]</b></p>[%Warning.Content%]</div></Template>
<Template Name="Filename"><code class="filename">[%Filename.Content%]</code></Template>
