#pragma once
// Whether a file's bytes are a picture of the format its name gives, read
// by that format's own reader: a picture copied into the output as it is
// must be one, not any file renamed.

#include <string>
#include <string_view>

namespace vessaro {

// Raises EFileError naming the file when the bytes are no picture of the
// format (GIF, JPEG or JPG, BMP, PNG, or a Windows metafile, WMF) that its
// reader can read whole, or when the format is none of these.
void CheckPictureOfFormat(std::string_view bytes, std::string_view format, const std::string& fileName);

}  // namespace vessaro
