(*: Groups of shapes that move and resize together.
    @Category Sample library *)
unit SmplGroups;

{$I ..\Inc\SampleLib.inc}

interface

uses
  SmplBase, SmplCanvas;

const
  {: How many shapes a group holds at most. }
  SmplMaxGroupSize = 64;
  {: The factor a group grows by.
     @Category Shapes
     @Todo Let each group choose its own factor. }
  SmplGrowth: Double = 1.5;

resourcestring
  SSmplGroupFull = 'A group holds at most %d shapes';

type
  {: The ways a group can line up its members.
     @Category Groups }
  TSmplAlignment = (saNone, saLeft, saTop, saCenter);
  TSmplAlignments = set of TSmplAlignment;

  {: Asked before a shape joins a group.
     @param Allow set to False to refuse the shape }
  TSmplJoinQuery = procedure(Sender: TObject; Shape: TSmplShape; var Allow: Boolean) of object;

  {: A group of shapes that resize together.
     @SeeAlso TSmplCanvas
     @Category Groups }
  TSmplGroup = class(TSmplShape)
  private
    FMembers: array of TSmplShape;
    FAlignment: TSmplAlignment;
    FOnJoin: TSmplJoinQuery;
    FSurface: ISmplSurface;
    function GetMember(Index: Integer): TSmplShape;
  protected
    procedure DoSizeChanged(OldWidth, OldHeight: Integer); override;
  public
    class var
      {: Groups made so far. }
      Created: Integer;
  public
    {: Adds a shape.
       @Returns False when the group is full or the shape was refused }
    function Join(Shape: TSmplShape): Boolean; overload;
    {: Adds several shapes; stops at the first refused one. }
    function Join(const Shapes: array of TSmplShape): Integer; overload;
    function Area: Double; override;
    class function Kind: TSmplShapeKind; override;
    {: The members, first joined first. }
    property Members[Index: Integer]: TSmplShape read GetMember; default;
    {: The surface the group draws on; drawing goes to it. }
    property Surface: ISmplSurface read FSurface implements ISmplSurface;
  published
    property Alignment: TSmplAlignment read FAlignment write FAlignment default saNone;
    property Width;
    property OnSizeChanged;
    {: Before a shape joins.
       @Event }
    property OnJoin: TSmplJoinQuery read FOnJoin write FOnJoin;
  end;

{$IFDEF SMPL_D5}
{: Delphi 5 has no dynamic-array overload: use this one. }
function JoinAll(Group: TSmplGroup; Shapes: TList): Integer;
{$ENDIF}

implementation

uses
  Math;

function TSmplGroup.GetMember(Index: Integer): TSmplShape;
begin
  Result := FMembers[Index];
end;

procedure TSmplGroup.DoSizeChanged(OldWidth, OldHeight: Integer);
var
  I: Integer;
begin
  for I := 0 to High(FMembers) do
    FMembers[I].Width := Width;
  inherited;
end;

function TSmplGroup.Join(Shape: TSmplShape): Boolean;
begin
  Result := Length(FMembers) < SmplMaxGroupSize;
  if Result and Assigned(FOnJoin) then
    FOnJoin(Self, Shape, Result);
  if Result then
  begin
    SetLength(FMembers, Length(FMembers) + 1);
    FMembers[High(FMembers)] := Shape;
  end;
end;

function TSmplGroup.Join(const Shapes: array of TSmplShape): Integer;
begin
  Result := 0;
  while (Result <= High(Shapes)) and Join(Shapes[Result]) do
    Inc(Result);
end;

function TSmplGroup.Area: Double;
var
  I: Integer;
begin
  Result := 0;
  for I := 0 to High(FMembers) do
    Result := Max(Result, FMembers[I].Area);
end;

class function TSmplGroup.Kind: TSmplShapeKind;
begin
  Result := skRectangle;
end;

{$IFDEF SMPL_D5}
function JoinAll(Group: TSmplGroup; Shapes: TList): Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := 0 to Shapes.Count - 1 do
    if Group.Join(TSmplShape(Shapes[I])) then
      Inc(Result);
end;
{$ENDIF}

end.
