unit Clean;

interface

{** Does nothing wrong. }
procedure Ok;

implementation

procedure Ok;
begin
end;

end.
