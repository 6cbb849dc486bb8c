unit Broken;

interface

const
  C = ;

implementation

end.
