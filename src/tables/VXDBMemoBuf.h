#pragma once
// TDBMemoBuf: a memo buffer that takes its text from a database memo field, and its companion
// that gives a bitmap the picture of a graphic field.
#include "tables/VXMemoBuf.h"

namespace pagepress {

class TBitmap;
class TField;

class TDBMemoBuf : public TMemoBuf {
public:
  std::string ClassName() const override { return "TDBMemoBuf"; }

  // The field's bytes as the buffer's text, as SetData takes them: codes are taken out, and
  // with RichTextNext set the bytes are rich text to be converted.
  void LoadMemoField(TField* Field);
};

// The memo load of TDBMemoBuf for any memo buffer. The field's text is engine text already:
// it is taken as it is, not read as UTF-8 again.
void LoadMemoFieldInto(TMemoBuf* Buffer, TField* Field);
// Bitmap takes the picture of a graphic field (an empty field gives an empty bitmap).
void LoadGraphicField(TField* Field, TBitmap* Bitmap);

}  // namespace pagepress
