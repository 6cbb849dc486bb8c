unit A; {$I a.inc} (* c *) { b } // d
const S = #13#$0Axy; R = 1.5E+3; H = $FF; P = @X^;{$IFDEF WIN32} x {$ELSE} y {$ENDIF}
=== a.inc
{$I b.inc}{$I a.inc}
=== b.inc
/** doc @param x */ Å} }
