{ Sample component library: the base classes.
  A small library used to try the workbench on realistic code. }
unit SmplBase;

{$I ..\Inc\SampleLib.inc}

interface

uses
  SysUtils, Classes;

type
  { Raised when a shape is given a size it cannot take. }
  ESmplShapeError = class(Exception);

  TSmplShapeKind = (skRectangle, skEllipse, skTriangle);

  {: Notified after a shape changed its size.
     @param Sender the shape. }
  TSmplSizeChangedEvent = procedure(Sender: TObject; OldWidth, OldHeight: Integer) of object;

  { The base of every shape of the library.

    A shape has a width and a height and knows how to compute its area.
    @see TSmplRectangle }
  TSmplShape = class(TPersistent)
  private
    FWidth: Integer;
    FHeight: Integer;
    FOnSizeChanged: TSmplSizeChangedEvent;
    procedure SetHeight(const Value: Integer);
    procedure SetWidth(const Value: Integer);
  protected
    { Calls OnSizeChanged. }
    procedure DoSizeChanged(OldWidth, OldHeight: Integer); virtual;
  public
    constructor Create; virtual;
    { The area of the shape in square pixels. }
    function Area: Double; virtual; abstract;
    { The shape's kind. }
    class function Kind: TSmplShapeKind; virtual; abstract;
  published
    {: The width in pixels; never below SmplMinSize. }
    property Width: Integer read FWidth write SetWidth default 10;
    property Height: Integer read FHeight write SetHeight default 10;
    property OnSizeChanged: TSmplSizeChangedEvent read FOnSizeChanged write FOnSizeChanged;
  end;

  TSmplShapeClass = class of TSmplShape;

const
  { The smallest width and height a shape accepts. }
  SmplMinSize = 1;

resourcestring
  SSmplBadSize = 'A shape can''t be smaller than %d pixels';

{ Creates a shape of the given kind. }
function CreateShape(Kind: TSmplShapeKind): TSmplShape;

implementation

uses
  SmplShapes;

{ TSmplShape }

constructor TSmplShape.Create;
begin
  inherited Create;
  FWidth := 10;
  FHeight := 10;
end;

procedure TSmplShape.DoSizeChanged(OldWidth, OldHeight: Integer);
begin
  if Assigned(FOnSizeChanged) then
    FOnSizeChanged(Self, OldWidth, OldHeight);
end;

procedure TSmplShape.SetHeight(const Value: Integer);
var
  Old: Integer;
begin
  if Value < SmplMinSize then
    raise ESmplShapeError.CreateFmt(SSmplBadSize, [SmplMinSize]);
  Old := FHeight;
  FHeight := Value;
  DoSizeChanged(FWidth, Old);
end;

procedure TSmplShape.SetWidth(const Value: Integer);
var
  Old: Integer;
begin
  if Value < SmplMinSize then
    raise ESmplShapeError.CreateFmt(SSmplBadSize, [SmplMinSize]);
  Old := FWidth;
  FWidth := Value;
  DoSizeChanged(Old, FHeight);
end;

function CreateShape(Kind: TSmplShapeKind): TSmplShape;
begin
  case Kind of
    skRectangle: Result := TSmplRectangle.Create;
    skEllipse: Result := TSmplEllipse.Create;
  else
    Result := TSmplTriangle.Create;
  end;
end;

end.
