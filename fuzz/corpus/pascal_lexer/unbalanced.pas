unit Unbalanced;
{$ENDIF}
{$I Gone}
{$IFDEF WIN32}~{$ELSE}x{$ENDIF}
end.
