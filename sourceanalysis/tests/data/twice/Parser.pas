unit Parser;

interface

type
  TParser = class
  end;

implementation

end.
