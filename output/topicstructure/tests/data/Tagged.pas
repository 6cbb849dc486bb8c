{ A unit whose declarations carry category, todo and bug tags.
  @Category Drawing }
unit Tagged;

interface

type
  { A brush that fills areas.
    @Category Drawing
    @Category Helpers
    @Todo Add patterns }
  TBrushThing = class(TObject)
  public
    { How wide the brush is.
      @Bug Ignores zero }
    property Width: Integer read FWidth;
  end;

{ Draws a line.
  @Category drawing }
procedure DrawLine;

{ Counts things.
  @Category Nowhere }
var
  Counter: Integer;

implementation

procedure DrawLine;
begin
end;

end.
