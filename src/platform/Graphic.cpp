/*
 * Shared picture behaviour: transparency and modification tracking, with OnChange firing through
 * Changed, plus file loading and saving through the stream methods.
 */
#include "platform/Graphic.h"

#include "platform/Stream.h"

namespace pagepress {

void TGraphic::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::SetModified(bool Value) {
  // True goes through Changed and fires OnChange; false clears the flag silently.
  if (Value)
    Changed();
  else
    FModified = false;
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}

}  // namespace pagepress
