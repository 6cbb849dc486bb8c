<!-- The page frame of the HTML outputs (plain HTML and HTML Help). The
     builder writes the topic's title between the two header sections and
     its content before the footer. Pages are UTF-8. Settings.BGColor_Top
     and Settings.BGColor_Body are the output's two background colours;
     Topic.URL, Topic.ID and Topic.Title name the page being written.
     "Stylesheet" is written once per output beside its pages, which link
     it as Settings.StylesheetURL (a template without it writes none: its
     pages carry their style themselves).
     "TopicHeading" heads a topic whose text opens without a heading of its
     own (the generated topics open with one). The plain HTML output's
     contents page takes "ContentsPageHead" into its head, and its start
     page index.html is "StartPage": Contents.URL names the contents page,
     Contents.Title the help, Topic the first page the contents link to.
     Copy this file under another name and choose it in the output's
     settings to restyle the pages. -->
<Template Name="HTMLHeader_BeforeTitle"><!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Vessaro">
<title></Template>
<Template Name="HTMLHeader_AfterTitle"></title>
<link rel="stylesheet" type="text/css" href="[%Settings.StylesheetURL%]">
</head>
<body>
</Template>
<Template Name="Stylesheet">body { margin: 0 auto; padding: 1.25em 2em 3em; max-width: 58em; color: #1f2328; background: [%Settings.BGColor_Body%];
  font-family: "Segoe UI", system-ui, -apple-system, "Noto Sans", "DejaVu Sans", Helvetica, Arial, sans-serif;
  font-size: 15px; line-height: 1.55; }
td, th { font-size: 15px; }
h1 { font-size: 1.75em; font-weight: 600; line-height: 1.25; margin: 0.2em 0 0.6em; padding-bottom: 0.3em;
  border-bottom: 1px solid #d8dee4; }
h2 { font-size: 1.3em; font-weight: 600; margin: 1.8em 0 0.6em; padding-bottom: 0.25em; border-bottom: 1px solid #eaeef2; }
h3 { font-size: 1.05em; font-weight: 600; margin: 1.4em 0 0.4em; }
h2.topic { font-size: 1.6em; margin-top: 0.2em; }
p { margin: 0.5em 0 0.8em; }
ul { padding-left: 1.5em; }
li { margin: 0.2em 0; }
a { color: #0969da; text-decoration: none; }
a:hover { text-decoration: underline; }
pre, code, tt, kbd { font-family: "Cascadia Mono", "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace;
  font-size: 13.5px; }
pre { margin: 0; line-height: 1.5; white-space: pre; overflow-x: auto; }
font[face="Courier New"] { font-family: "Cascadia Mono", "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace;
  font-size: 13.5px; background: #eff2f5; padding: 0.1em 0.3em; border-radius: 4px; }
/* Code listings: the colorizer writes them into a table of that colour. */
table[bgcolor="#FFFED9"] { width: 100%; margin: 0.6em 0 1em; border-collapse: separate; border-spacing: 0;
  background: #f6f8fa; border: 1px solid #d0d7de; border-radius: 6px; }
table[bgcolor="#FFFED9"] td { padding: 0.7em 1em; }
pre b { color: #a626a4; font-weight: 600; }
pre font[color="#0000DD"] { color: #6a737d; font-style: italic; }
pre font[color="#119911"] { color: #0a7d2c; }
/* The declaration line of a type, routine or member. */
div.declaration pre, div.declaration + pre { background: #f6f8fa; border: 1px solid #d0d7de; border-left: 4px solid #0969da;
  border-radius: 6px; padding: 0.65em 1em; margin: 0.8em 0 1em; }
div.declaration a { font-weight: 600; }
/* Facts of a type (unit, ancestry, interfaces) and the member tables. */
table.facts { border-collapse: collapse; margin: 0.4em 0 1em; }
table.facts th { text-align: left; vertical-align: top; white-space: nowrap; font-weight: 600; color: #57606a;
  padding: 0.2em 1.2em 0.2em 0; }
table.facts td { padding: 0.2em 0; }
table.members { width: 100%; border-collapse: collapse; margin: 0.4em 0 1.2em; }
table.members td { padding: 0.45em 0.7em; border-top: 1px solid #e4e8ec; vertical-align: baseline; }
table.members tr:first-child td { border-top: 0; }
table.members td.name { width: 32%; white-space: nowrap; font-family: "Cascadia Mono", "DejaVu Sans Mono", "Liberation Mono",
  Menlo, Consolas, monospace; font-size: 13.5px; }
table.members tr.inherited th { text-align: left; font-weight: 600; font-size: 13px; color: #57606a; background: #f6f8fa;
  padding: 0.45em 0.7em; border-top: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; }
span.flag { font-family: "Segoe UI", system-ui, sans-serif; font-size: 11px; color: #57606a; border: 1px solid #d0d7de;
  border-radius: 1em; padding: 0 0.5em; margin-left: 0.4em; vertical-align: 1px; }
p.uses, p.unit { color: #57606a; }
div.nsr { padding: 0.4em 0.6em; margin-bottom: 0.8em; border-bottom: 1px solid #d0d7de; }
</Template>
<Template Name="HTMLFooter">
</body>
</html>
</Template>
<Template Name="HTMLHelpFooter">
</Template>
<Template Name="NonScrollingRegion_Begin"><div class="nsr" style="background: [%Settings.BGColor_Top%]"></Template>
<Template Name="NonScrollingRegion_End"></div>
</Template>
<Template Name="BeforeTopicTitle"><h2 class="topic"></Template>
<Template Name="AfterTopicTitle"></h2>
</Template>
<Template Name="TopicHeading"><h1>[%Topic.Title%]</h1>
</Template>
<Template Name="ContentsPageHead"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>[%Contents.Title%]</title>
<base target="main">
<style type="text/css">
body { margin: 0; padding: 0.8em 0.6em 2em; background: #f6f8fa; color: #1f2328;
  font-family: "Segoe UI", system-ui, -apple-system, "Noto Sans", "DejaVu Sans", Helvetica, Arial, sans-serif; font-size: 14px; }
table { border-collapse: collapse; }
td { font-size: 14px; line-height: 1.35; padding: 0.12em 0.15em; }
td img { vertical-align: -2px; }
a { color: #1f2328; text-decoration: none; }
a:hover { color: #0969da; text-decoration: underline; }
</style>
</Template>
<Template Name="StartPage"><!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Vessaro">
<title>[%Contents.Title%]</title>
<style type="text/css">
html, body { height: 100%; margin: 0; }
body { display: flex; flex-direction: column; color: #1f2328;
  font-family: "Segoe UI", system-ui, -apple-system, "Noto Sans", "DejaVu Sans", Helvetica, Arial, sans-serif; }
header { flex: none; padding: 0.6em 1.2em; background: #24292f; color: #ffffff; font-size: 16px; font-weight: 600; }
div.panes { flex: 1; display: flex; min-height: 0; }
iframe { display: block; height: 100%; border: 0; }
iframe[name="contents"] { flex: none; width: 19em; border-right: 1px solid #d0d7de; }
iframe[name="main"] { flex: 1; min-width: 0; }
</style>
</head>
<body>
<header>[%Contents.Title%]</header>
<div class="panes">
<iframe name="contents" src="[%Contents.URL%]" title="Contents"></iframe>
<iframe name="main" src="[%Topic.URL%]" title="[%Topic.Title%]"></iframe>
</div>
</body>
</html>
</Template>
