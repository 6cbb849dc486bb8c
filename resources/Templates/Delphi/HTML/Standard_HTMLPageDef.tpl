<!-- The page frame of the HTML outputs (plain HTML and HTML Help). The
     builder writes the topic's title between the two header sections and
     its content before the footer. Pages are UTF-8. Settings.BGColor_Top
     and Settings.BGColor_Body are the output's two background colours;
     Topic.URL, Topic.ID and Topic.Title name the page being written.
     Copy this file under another name and choose it in the output's
     settings to restyle the pages. -->
<Template Name="HTMLHeader_BeforeTitle"><!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="generator" content="Vessaro">
<title></Template>
<Template Name="HTMLHeader_AfterTitle"></title>
<style type="text/css">
body, td { font-family: Verdana, Arial, sans-serif; font-size: 10pt; }
pre { font-size: 10pt; margin-top: 0; margin-bottom: 0; }
h2.topic { font-size: 14pt; margin: 0 0 0.5em 0; }
div.nsr { padding: 0.4em 0.6em; margin-bottom: 0.8em; border-bottom: 1px solid #A0A0A0; }
</style>
</head>
<body bgcolor="[%Settings.BGColor_Body%]">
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
