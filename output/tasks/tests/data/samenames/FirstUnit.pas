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
