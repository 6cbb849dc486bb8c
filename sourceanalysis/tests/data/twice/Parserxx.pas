{ An older copy kept beside the unit. }
unit Parser;

interface

type
  TOldParser = class
  end;

implementation

end.
