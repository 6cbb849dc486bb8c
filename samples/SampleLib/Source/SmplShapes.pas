(* Sample component library: the concrete shapes. *)
unit SmplShapes;

{$I ..\Inc\SampleLib.inc}

interface

uses
  SmplBase;

type
  //: A shape with four right angles.
  TSmplRectangle = class(TSmplShape)
  public
    function Area: Double; override;
    class function Kind: TSmplShapeKind; override;
  end;

  //: A shape bounded by one curve; Width and Height are its two diameters.
  TSmplEllipse = class(TSmplShape)
  public
    function Area: Double; override;
    class function Kind: TSmplShapeKind; override;
  end;

  {: A right triangle whose legs are Width and Height. }
  TSmplTriangle = class(TSmplShape)
  public
    function Area: Double; override;
    class function Kind: TSmplShapeKind; override;
{$IFDEF SMPL_HAS_INLINE}
    { Half of Width times Height, computed without a call. }
    function FastArea: Double; inline;
{$ENDIF}
  end;

implementation

function TSmplRectangle.Area: Double;
begin
  Result := Width * Height;
end;

class function TSmplRectangle.Kind: TSmplShapeKind;
begin
  Result := skRectangle;
end;

function TSmplEllipse.Area: Double;
begin
  Result := Pi * (Width / 2) * (Height / 2);
end;

class function TSmplEllipse.Kind: TSmplShapeKind;
begin
  Result := skEllipse;
end;

function TSmplTriangle.Area: Double;
begin
  Result := Width * Height / 2;
end;

class function TSmplTriangle.Kind: TSmplShapeKind;
begin
  Result := skTriangle;
end;

{$IFDEF SMPL_HAS_INLINE}
function TSmplTriangle.FastArea: Double;
begin
  Result := Width * Height / 2;
end;
{$ENDIF}

end.
