{** The unit's own comment, in the second style. }
unit DocComments;

interface

type
  {: An ignored first comment. }
  (*: The second comment before the class documents it.
      @Author Someone *)
  TDocumented = class
  private
    {: A field: discarded. }
    FValue: Integer;
    procedure NoComment;
  public
    //: A one-line comment.
    procedure OneLine;
    procedure Params(A: Integer {: For the next declaration. });
    procedure Next;
    {: Hidden from the help.
       @Hide }
    procedure Internal;
    {: Unknown tags are kept as text.
       @Nonsense whatever
       and its continuation
       @SeeAlso Next }
    procedure Tagged;
  end;

  {** Class doc. }
  TPlain = class
    {** Member doc. }
    procedure A;
  end;

  {** Object doc. }
  TPlainObject = object
    {** Object member doc. }
    procedure B;
  end;

  {** Interface doc. }
  IPlain = interface
    {** Interface member doc. }
    procedure C;
  end;

  {** Record doc. }
  TPlainRecord = record
    X: Integer;
  end;

  {** Class reference doc. }
  TPlainClass = class of TPlain;

  {** Procedural type doc. }
  TPlainProc = procedure(Sender: TObject);

{** Does C. }
procedure DoesC;

implementation

{**$Extra summary. }
procedure DoesC;
begin
end;

end.
