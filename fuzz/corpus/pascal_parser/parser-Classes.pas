unit Classes;

interface

type
  IFoo = interface
  end;

  TForward = class;

  {: The base of every test class. }
  TBase = class(TObject, IFoo, Unit2.IBar)
  private
    {: A field: its comment documents nothing. }
    FValue, FOther: Integer;
    FName: string;
  strict private
    FHidden: Boolean;
  protected
    procedure Changed; virtual; abstract;
    procedure Handle(var Msg: TMessage); message WM_USER;
    procedure Dispatch(var Msg); dynamic;
    function IFoo.Query = QueryFoo;
  public
    {: Makes a base. }
    constructor Create(AOwner: TObject); reintroduce; overload;
    constructor Create; overload;
    destructor Destroy; override;
    class function Make: TBase;
    class procedure Reset; cdecl;
    class constructor Setup;
    function Compute(A, B: Integer): Integer; register; inline;
    procedure Legacy; deprecated; pascal;
    procedure Safe; safecall; platform; export;
    procedure Styled; stdcall; experimental; static;
    procedure Numbered; virtual CM_NUMBERED;
  automated
    procedure Automate;
  published
    FShown: Integer;
  end;

  TForward = packed class(TBase)
  public
    class var
      {: Dropped with the class variable. }
      Instances: Integer;
      Total, Peak: Cardinal;
  private
    FLast: TForward;
  end platform;

  TObjectStyle = object
    X: Integer;
    procedure Move(DX: Integer);
  end;

  TEmpty = class
  end;

  TShort = class(TBase);

implementation

end.
