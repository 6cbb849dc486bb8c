unit Amp;

interface

{** Sums a &x and b. }
procedure Sum;

implementation

procedure Sum;
begin
end;

end.
