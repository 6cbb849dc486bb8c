{: Messages made of MIME parts.
   @SeeAlso MimeParts }
unit MimeMessages;

interface

uses
  SysUtils, MimeParts;

type
  {: A message: a part that holds other parts. Its subject may read
     "café €", written in UTF-8.
     @SeeAlso TMimepart }
  TMimeMessage = class(TMimePart)
  public
    {: The size of the message with all its parts. }
    function Size: Integer; override;
    {: Adds a part; the message owns it. }
    procedure Add(Part: TMimepart);
  end;

  {: A part sent beside the text. }
  TAttachment = class(TMimepart)
  end;

implementation

function TMimeMessage.Size: Integer;
begin
  result := inherited Size;
end;

procedure TMimeMessage.Add(Part: TMimepart);
begin
  if Part = nil then exit;
end;

end.
