unit FirstUnit;

interface

const
  {** The first unit's line end, found only in FirstUnit. }
  CR = #13;

type
  {** A shape from the first unit, described as FirstShapeWords. }
  TShape = class
  public
    {** Draws the first unit's shape, described as FirstDrawWords. }
    procedure Draw;
  end;

  {** The first unit's kinds, described as FirstKindWords. }
  TKind = (kOne, kTwo);
  {** The first unit's point, described as FirstPointWords. }
  TPoint = record
    X, Y: Integer;
  end;
  {** The first unit's set of kinds, described as FirstKindsWords. }
  TKinds = set of TKind;
  {** The first unit's callback, described as FirstCallbackWords. }
  TCallback = function(Value: Integer): Boolean;
  {** The first unit's notification, described as FirstNotifyWords. }
  TNotify = procedure(Sender: TObject) of object;

{** Answers the first unit's answer, described as FirstAnswerWords. }
function Answer: Integer;

implementation

procedure TShape.Draw;
begin
end;

function Answer: Integer;
begin
  Result := 1;
end;

end.
