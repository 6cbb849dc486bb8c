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
    {: Unknown tags are dropped.
       @Nonsense whatever
       and its continuation
       @SeeAlso Next }
    procedure Tagged;
  end;

implementation

end.
