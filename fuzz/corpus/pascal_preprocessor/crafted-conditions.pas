unit Conditions;
{$IF CompilerVersion < 15} 'old' {$ELSEIF (RTLVersion >= 17.0) and not Defined(X)} a {$ELSE} b {$IFEND}
{$IF Declared(TFoo) or Defined(WIN32) xor (1 <> -2)} c {$ELSEIF SizeOf(Pointer) = 8} d {$ENDIF}
{$IF (CompilerVersion} e {$IFEND}
interface
implementation
end.
