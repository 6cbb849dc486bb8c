unit Bodies;

interface

uses Zeta, Alpha, Mid.Sub;

type
  TWorker = class
  public
    procedure Run;
    procedure Run(Count: Integer);
    function Twice: Integer;
  end;

{: Declared in the interface. }
function Compute(Value: Integer): Integer;
procedure Undocumented;

implementation

uses Omega, Beta;

type
  TLocal = class
    procedure Hidden;
  end;
  TLocalProc = procedure(X: Integer);

const
  Lookup: function(X: Integer): Integer = nil;

{: More on Compute, from its implementation. }
function Compute(Value: Integer): Integer;
var
  Rec: record A, B: Integer; end;

  procedure Nested;
  begin
    try
      Rec.A := 1;
    finally
      Rec.B := 2;
    end;
  end;

begin
  case Value of
    0: Result := 0;
  else
    Result := Value * 2;
  end;
end;

function Compute(Value: Integer): Integer;
begin
  Result := -1;
end;

{: Nobody declared this one: the comment is dropped. }
procedure NotDeclared;
begin
end;

procedure Undocumented;
asm
  MOV EAX, 1
  JMP @@end
@@end:
end;

procedure TWorker.Run;
begin
end;

procedure TWorker.Run(Count: Integer);
begin
  if (Count > 0) then Run;
end;

function TWorker.Twice: Integer;
begin
  Result := 2;
end;

function TWorker.Twice: Integer;
begin
  Result := 3;
end;

procedure Later; forward;

procedure Imported; external 'lib.so';

procedure Later;
begin
end;

class procedure TLocal.Hidden;
begin
end;

initialization
  Compute(1);
finalization
end.
