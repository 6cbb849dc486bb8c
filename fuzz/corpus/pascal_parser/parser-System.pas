unit System;

interface

type
  TObject = class
    constructor Create;
  end;
  IUnknown = interface
    function _AddRef: Integer; stdcall;
  end;
  TOther = class
  end;
  IOther = interface
  end;

implementation

end.
