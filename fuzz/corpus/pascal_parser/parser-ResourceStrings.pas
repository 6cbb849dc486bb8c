unit ResourceStrings;

interface

resourcestring
  {: Shown when a file is missing. }
  SNotFound = 'File %s not found';
  SJoined = 'First line' + #13#10 + 'second line';
  SOld = 'Old text' deprecated;

implementation

end.
