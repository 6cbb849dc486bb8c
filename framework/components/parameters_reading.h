#pragma once
// Reading a parameter collection from the "Param" and "LongParam" children
// of an element.

namespace vessaro {

class IqsParameters;
class TSGML_element;

// Every "Param" child adds (Name, Value) as a short parameter, every
// "LongParam" child (Name, its content as markup) as a long one, also when
// the name is already present; other children are passed over.
void L1SGML_ReadParameterCollection(const TSGML_element* element, IqsParameters* parameters);

}  // namespace vessaro
