#pragma once
// Registers the contents writers: "Standard" under
// "BuildProcess/TOCWriters/" + WinHelp, PlainHTML and HTMLHelp.

namespace vessaro {

class IQ4XStandardComponentFactory;

void RegisterTocWriters(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
