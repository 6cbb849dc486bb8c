{: Drawing surfaces for the shapes of the sample library.
   @Author The sample library team
   @SeeAlso SmplBase }
unit SmplCanvas;

{$I ..\Inc\SampleLib.inc}

interface

uses
  Classes, SmplBase;

type
  {: A position on a drawing surface, in pixels. }
  TSmplPoint = record
    X, Y: Integer;
  end;

  {** What a drawing surface can do.
      Every surface of the library implements it. }
  ISmplSurface = interface
    ['{8D3F7A21-4C5B-4E0A-9A61-2B7C1D0E5F33}']
    {: Draws a shape at a point.
       @param Shape the shape to draw
       @param At where its top left corner goes }
    procedure Draw(Shape: TSmplShape; const At: TSmplPoint); overload;
    {: Draws a shape at the origin. }
    procedure Draw(Shape: TSmplShape); overload;
    function GetDepth: Integer;
    {: Colour bits per pixel.
       @Bug Always 24, whatever the surface. }
    property Depth: Integer read GetDepth;
  end;

  {: Called for each shape that a canvas paints.
     @param Index position of the shape in the canvas }
  TSmplPaintEvent = procedure(Sender: TObject; Shape: TSmplShape; Index: Integer) of object;

  {: A list of shapes that paints them on a surface.
     @Example Canvas.Add(TSmplRectangle.Create);
     @Component
     @Category Drawing }
  TSmplCanvas = class(TComponent, ISmplSurface)
  private
    FShapes: TList;
    FOnPaint: TSmplPaintEvent;
    function GetShape(Index: Integer): TSmplShape;
    function GetCount: Integer;
    function GetDepth: Integer;
  protected
    procedure Draw(Shape: TSmplShape; const At: TSmplPoint); overload;
    procedure Draw(Shape: TSmplShape); overload;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
    {: Adds a shape; the canvas owns it from then on.
       @Returns the index of the shape
       @Category Drawing }
    function Add(Shape: TSmplShape): Integer;
    {: The shapes, by position. }
    property Shapes[Index: Integer]: TSmplShape read GetShape; default;
    property Count: Integer read GetCount;
  published
    property Depth: Integer read GetDepth stored False;
{#<Events>}
    {: Painting a shape. }
    property OnPaint: TSmplPaintEvent read FOnPaint write FOnPaint;
{#</Events>}
  end;

{$IFDEF SMPL_D2005}
{: The canvas that new shapes are painted on unless told otherwise.
   @Deprecated Give each shape its canvas. }
function DefaultCanvas: TSmplCanvas; deprecated;
{$ELSE}
function DefaultCanvas: TSmplCanvas;
{$ENDIF}

implementation

var
  GDefault: TSmplCanvas;

{ TSmplCanvas }

constructor TSmplCanvas.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FShapes := TList.Create;
end;

destructor TSmplCanvas.Destroy;
var
  I: Integer;
begin
  for I := 0 to FShapes.Count - 1 do
    TObject(FShapes[I]).Free;
  FShapes.Free;
  inherited Destroy;
end;

function TSmplCanvas.Add(Shape: TSmplShape): Integer;
begin
  Result := FShapes.Add(Shape);
end;

procedure TSmplCanvas.Draw(Shape: TSmplShape; const At: TSmplPoint);
var
  I: Integer;
begin
  I := FShapes.IndexOf(Shape);
  if Assigned(FOnPaint) then
    FOnPaint(Self, Shape, I);
end;

procedure TSmplCanvas.Draw(Shape: TSmplShape);
const
  Origin: TSmplPoint = (X: 0; Y: 0);
begin
  Draw(Shape, Origin);
end;

function TSmplCanvas.GetCount: Integer;
begin
  Result := FShapes.Count;
end;

function TSmplCanvas.GetDepth: Integer;
begin
  Result := 24;
end;

function TSmplCanvas.GetShape(Index: Integer): TSmplShape;
begin
  Result := TSmplShape(FShapes[Index]);
end;

function DefaultCanvas: TSmplCanvas;
begin
  if GDefault = nil then
    GDefault := TSmplCanvas.Create(nil);
  Result := GDefault;
end;

initialization

finalization
  GDefault.Free;
end.
