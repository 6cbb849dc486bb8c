unit Variables;

interface

var
  {: The first counter. }
  First,
  {: The second counter. }
  Second: Integer;
  Point: record
    X, Y: Integer;
    case Boolean of
      True: (Inner: record A: Byte end);
  end;
  After: string;
  Initialised: Integer = 10;
  Handler: procedure(Sender: TObject); stdcall;
  Imported: Integer; external 'lib.so' name 'imported';

threadvar
  {: One per thread. }
  PerThread: Cardinal;

implementation

end.
