unit IncludeError;

interface

const
  {$I IncludeError.inc}

implementation

end.
