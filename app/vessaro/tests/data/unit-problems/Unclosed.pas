unit Unclosed;

interface

{** Sums <b>a and b. }
procedure Sum;

implementation

procedure Sum;
begin
end;

end.
