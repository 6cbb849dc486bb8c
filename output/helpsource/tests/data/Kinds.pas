{: One declaration of each kind a unit topic lists, with every tag the
   topics show.
   @Author Ann
   @Author Bob }
unit Kinds;

interface

type
  {: Colours of a light.
     @Enum lcRed stop
     @Enum lcGreen go }
  TLightColour = (lcRed, lcGreen);

const
  {: The largest count. }
  MaxCount = 10;
  {: A text with markup characters. }
  Marker = '<b> & </b>';

var
  {: How many lights there are. }
  LightCount: Integer;

resourcestring
  {: Shown when a light fails. }
  SLightFailed = 'Light <%d> failed & stopped';

{: Switches a light.
   The light changes at once.

   It stays so until switched again:
   <UL><LI>red becomes green</LI>

   <LI>green becomes red</LI></UL>

   A broken light is not switched.
   @param Light the light to switch
   @Returns the colour before
   @Raises EInvalidOp when the light is broken
   @Pre the light is on
   @Post the light shows the other colour
   @Example Switch(1);
   @Bug flickers
   @Todo dim first
   @SeeAlso TLightColour }
function Switch(Light: Integer): TLightColour; overload;
{: Switches every light.
   @Author Cy }
procedure Switch; overload;
{: Old way.
   @Deprecated Use Switch. }
procedure Toggle; deprecated;

implementation

function Switch(Light: Integer): TLightColour;
begin
  Result := lcRed;
end;

procedure Switch;
begin
end;

procedure Toggle;
begin
end;

end.
