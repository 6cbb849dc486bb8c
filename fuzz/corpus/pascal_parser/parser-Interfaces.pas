unit Interfaces;

interface

type
  IForward = interface;

  {: The root of the test interfaces. }
  IBase = interface
    ['{6E2A3C40-1D1B-4F69-9C52-0D2E5C3A9B10}']
    {: The count of items. }
    function GetCount: Integer;
    procedure SetCount(Value: Integer); stdcall;
    property Count: Integer read GetCount write SetCount;
  end;

  IDerived = interface(Other.IBase)
    function Item(Index: Integer): string; overload;
    function Item(const Name: string): string; overload;
    property Count;
  end deprecated;

  IForward = interface(IBase)
  end;

implementation

end.
