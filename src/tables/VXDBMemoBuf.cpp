#include "tables/VXDBMemoBuf.h"

#include "data/Field.h"
#include "platform/Bitmap.h"

namespace pagepress {

void TDBMemoBuf::LoadMemoField(TField* Field) {
  LoadMemoFieldInto(this, Field);
}

void LoadMemoFieldInto(TMemoBuf* Buffer, TField* Field) {
  const std::string bytes = Field->AsBytes();
  if (Buffer->RichTextNext) {
    // Rich text is seven-bit: the converter makes engine text of its escapes.
    Buffer->SetData(bytes.data(), static_cast<int>(bytes.size()));
  } else {
    Buffer->SetEngineText(bytes);
  }
}

void LoadGraphicField(TField* Field, TBitmap* Bitmap) {
  Bitmap->Assign(Field);
}

}  // namespace pagepress
