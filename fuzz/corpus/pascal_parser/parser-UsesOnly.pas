unit UsesOnly;

interface

uses Second, First;

const
  Never = 1;

implementation

end.
