#pragma once
// The picture an Img element of a topic shows. A base name the project's
// images folder holds no picture of would leave a broken picture in the
// page, so the build warns of it, naming the picture and the topic.

#include <string>

namespace vessaro {

class IQ4RImageHandler;

// What the handler answers for the name (GetImageReference). A base name
// (no ".", "/" or "\") the handler knows no picture of is warned of in the
// log first; topic is the id of the topic that shows it, empty when not
// known. A name with a path or extension is the author's own.
std::string PictureReferenceOfTopic(IQ4RImageHandler& handler, const std::string& name, const std::string& topic);

}  // namespace vessaro
