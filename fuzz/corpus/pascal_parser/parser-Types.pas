unit Types;

interface

type
  {: The colours a shape can take. }
  TColourKind = (ckRed, ckGreen, ckBlue);
  TSmall = 0..9;
  TAlias = Integer;
  TDistinct = type string;
  TBytes = array of Byte;
  TFlags = set of TColourKind;
  TPackedArray = packed array[0..3] of Byte;
  TDataFile = file of Integer;
  TRecordFile = packed file of TSmall;
  {: A reference to a class. }
  TShapeClass = class of TObject;
  {: A point. }
  TPoint = record
    X, Y: Integer;
  end;
  TPackedPoint = packed record
    X, Y: Byte;
    Nested: record
      A: Integer;
    end;
  end;
  {: Notifies a change. }
  TNotify = procedure(Sender: TObject { who }; var Done: Boolean) of object;
  TQuery = function(const Name: string): Integer of object;
  TCallback = procedure(Value: Integer); stdcall;
  TPlainFunction = function: Boolean;
  IDispatchLike = dispinterface
    ['{00020400-0000-0000-C000-000000000046}']
    procedure Invoke; dispid 1;
  end;
  TPointer = ^TPoint;

implementation

end.
