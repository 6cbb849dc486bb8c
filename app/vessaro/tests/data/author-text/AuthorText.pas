unit AuthorText;

interface

type
  //: Posts the form data 'name=Lukas&field1=some%20data' to the server.
  TPoster = class
  end;

  {: Mails "someone" <nobody@somewhere.com> by default.
     Holds a TList<T> of items, sorted so that a < b. }
  TMailer = class
  end;

  {: A tiny derived class.
     @link(TTinyBase) is its base; this text must stay.
     @abstract(A derived class.) More about it. }
  TTiny = class
  end;

  {: A tinier class.
     @link(TTiny) is its base.
     @inherited }
  TTinier = class(TTiny)
  end;

implementation

end.
