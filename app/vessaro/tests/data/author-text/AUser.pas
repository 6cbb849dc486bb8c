unit AUser;

interface

uses
  AuthorText;

type
  {: Sends a&b here. }
  TSender = class(TMailer)
  end;

implementation

end.
