unit Shapes;

{ Shapes of the sample library. }
interface

type
  TShapes = array of TFoo;

  TCircle = class(TFoo)
  private
    FRadius: Double;
  public
    procedure Draw(Canvas: TBar); override;
    property Radius: Double read FRadius write FRadius default 1;
  end;

implementation

procedure TCircle.Draw(Canvas: TBar);
begin
  if (Canvas is TBar) and (FRadius <= 0.5) then
	Canvas.Text := '<small> & {tiny}'; // R < 1
end;

end.
