unit BadDoc;

interface

{** Answers how the answer was reached.
 * @return One of: <pre>
 *   0  guessed
 *   1  counted
 * </pre>
 * @deprecated Counted only as <pre>
 *   HowCounted
 * </pre>
 *}
function HowReached: Integer;

implementation

function HowReached: Integer;
begin
  Result := 0;
end;

end.
