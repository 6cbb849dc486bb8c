unit Routines;

interface

{: Adds two numbers.
   @param A the first
   @param B the second }
function Add(A, B: Integer): Integer;
function Add(const A, B: Double): Double; overload;
procedure Format(const Fmt: string; const Args: array of const);
procedure Fill(var Buffer; Count: Integer; out Filled: Boolean; Value: Byte = 0);
procedure Sum(Values: array of Integer; Names: array of string; Files: array of file);
function Qualified(Stream: Classes.TStream): System.Integer; cdecl;
procedure NoParams();
procedure Old; deprecated;
procedure Imported(Handle: Integer); stdcall; external 'libc.so' name 'imported';
procedure ByIndex; external 'lib.dll' index 3;
procedure Bare; external;
function Trailing(A: Integer;): Boolean; forward; far; assembler;

exports
  Add name 'add', Format;

label
  Done;

const
  AfterSkipped = 1;

implementation

end.
