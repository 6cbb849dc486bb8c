{: The parts of a MIME message. }
unit MimeParts;

interface

uses
  Classes;

type
  {: Something whose size is known. }
  IMeasured = interface
    ['{6A1F4C20-5B7E-4C1A-9D2E-0F3B8A7C6D51}']
    {: The size in bytes. }
    function Size: Integer;
  end;

  {: One part of a MIME message. }
  TMimePart = class(TInterfacedObject, IMeasured)
  private
    FName: string;
  public
    {: The size of the part in bytes. }
    function Size: Integer; virtual;
    {: Empties the part. }
    procedure Clear; virtual;
    {: The part's name. }
    property Name: string read FName write FName;
  end;

implementation

function TMimePart.Size: Integer;
begin
  if FName <> '' then
    Result := Length(FName)
  else
    Result := 0;
end;

procedure TMimePart.Clear;
begin
  FName := '';
end;

end.
