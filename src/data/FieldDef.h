#pragma once
// TFieldDef: what a dataset knows of one of its columns before it makes the field: name,
// data type, size and the display attributes the database stores for it.
#include <string>

#include "data/FieldType.h"

namespace pagepress {

struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;               // declared length of character fields
  int DisplayWidth = 0;       // characters; 0 takes the type's default
  std::string DisplayFormat;  // number or date-time pattern; empty for the default text
};

}  // namespace pagepress
