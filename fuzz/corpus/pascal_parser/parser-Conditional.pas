unit Conditional;

{$I Conditional.inc}

interface

type
  TConditional = class
  public
{$IFDEF HAS_FEATURE}
    procedure Feature;
{$ELSE}
    procedure NoFeature;
{$ENDIF}
{$IFDEF FROM_INCLUDE}
    procedure Included;
{$ENDIF}
  end;

implementation

end.

=== Conditional.inc
{ Defines for Conditional.pas. }
{$DEFINE FROM_INCLUDE}
