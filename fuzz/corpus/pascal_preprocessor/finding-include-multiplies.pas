unit A; {$I a.inc} } x {$ELSE} y {$ENDIF}
=== a.inc
{$I b.inc}{$I a.inc}=.= 
i=bnc
/** doc @paA; {$I a.inc} } x {$ELSE} y {$ENDIF}
=== a.inc
{$I b.inc}{$I a.inc}=ram x */ Å} }
