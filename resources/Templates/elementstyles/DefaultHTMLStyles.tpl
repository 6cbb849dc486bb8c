<!-- How HTML pages show notes, tips, warnings and file names. Each section
     styles one element of the topic files: its Caption query writes the
     box's caption, its Content query the element's converted content. Copy
     this file under another name and choose it in the output's settings to
     restyle them. -->
<Template Name="Note"><div class="note" style="margin:0.8em 0; padding:0.5em 0.9em; border-left:4px solid #0969da; border-radius:4px; background:#ddf4ff"><p style="margin:0 0 0.25em 0; color:#0969da"><b>[%Note.Caption%]</b></p>[%Note.Content%]</div></Template>
<Template Name="Tip"><div class="tip" style="margin:0.8em 0; padding:0.5em 0.9em; border-left:4px solid #1a7f37; border-radius:4px; background:#dafbe1"><p style="margin:0 0 0.25em 0; color:#1a7f37"><b>[%Tip.Caption%]</b></p>[%Tip.Content%]</div></Template>
<Template Name="Warning"><div class="warning" style="margin:0.8em 0; padding:0.5em 0.9em; border-left:4px solid #cf222e; border-radius:4px; background:#ffebe9"><p style="margin:0 0 0.25em 0; color:#cf222e"><b>[%Warning.Caption%]</b></p>[%Warning.Content%]</div></Template>
<Template Name="Filename"><code class="filename">[%Filename.Content%]</code></Template>
