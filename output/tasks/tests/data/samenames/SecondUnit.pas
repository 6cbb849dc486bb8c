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
