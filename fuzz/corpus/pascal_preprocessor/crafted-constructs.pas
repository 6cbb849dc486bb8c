unit A;
{$DEFINE X}{$IFNDEF X} a {$ELSEIF Y} b {$ELSE} c {$IFEND} {$UNDEF X}{$IFOPT R+} d {$ENDIF}
{$IF Defined(X)} e {$ENDIF
{$IFDEF
