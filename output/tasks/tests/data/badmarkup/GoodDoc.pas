unit GoodDoc;

interface

{** Answers the answer.
 * @return Always 42.
 *}
function Answer: Integer;

implementation

function Answer: Integer;
begin
  Result := 42;
end;

end.
