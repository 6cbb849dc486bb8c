unit SecondUnit;

interface

const
  {** The second unit's line end, found only in SecondUnit. }
  CR = #10;

type
  {** A shape from the second unit, described as SecondShapeWords. }
  TShape = class
  public
    {** Draws the second unit's shape, described as SecondDrawWords. }
    procedure Draw;
  end;

  {** The second unit's kinds, described as SecondKindWords. }
  TKind = (kOne, kTwo);
  {** The second unit's point, described as SecondPointWords. }
  TPoint = record
    X, Y: Integer;
  end;
  {** The second unit's set of kinds, described as SecondKindsWords. }
  TKinds = set of TKind;
  {** The second unit's callback, described as SecondCallbackWords. }
  TCallback = function(Value: Integer): Boolean;
  {** The second unit's notification, described as SecondNotifyWords. }
  TNotify = procedure(Sender: TObject) of object;

{** Answers the second unit's answer, described as SecondAnswerWords. }
function Answer: Integer;

implementation

procedure TShape.Draw;
begin
end;

function Answer: Integer;
begin
  Result := 2;
end;

end.
