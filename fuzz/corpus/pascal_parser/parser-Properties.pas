unit Properties;

interface

type
  TNotifyEvent = procedure(Sender: TObject) of object;

  TBase = class
  private
    FCount: Integer;
  protected
    property Count: Integer read FCount write FCount stored False default 1 nodefault;
    property Items[Index: Integer]: string read GetItem write SetItem; default;
    property Flag: Boolean index 3 read GetFlag write SetFlag;
    property OnChange: TNotifyEvent read FOnChange write FOnChange;
  end;

  TMiddle = class(TBase)
  end;

  TDerived = class(TMiddle)
  published
    property Count;
    property OnChange;
    property Unknown;
    property Provider: IProvider read FProvider implements IProvider;
    property Pair: TPair read FPair; implements IFirst, Other.ISecond;
    {: Raised when the value changed.
       @Event }
    property Announced: Integer read FAnnounced;
    {#<Events>}
    property OnAny: Integer read FOnAny;
    {#</Events>}
    property AfterEvents: TNotifyEvent read FAfter;
    property Matrix[const Row, Col: Integer]: Double read GetCell;
    property Backwards: Integer write SetB read GetB;
    FTail: Integer;
  end;

implementation

end.
