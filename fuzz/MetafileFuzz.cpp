// Metafiles come from anywhere (picture files, page streams): no input may make loading,
// playing or converting one crash, hang or allocate without bound. Every input is loaded;
// what loads is played onto a small raster and saved in both formats (which plays it again
// onto a recording canvas).
//
//   metafile_fuzz -max_total_time=180 corpus/
#include <cstddef>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Metafile.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"

using namespace pagepress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream stream;
  stream.WriteBuffer(Data, static_cast<int64_t>(Size));
  stream.SetPosition(0);
  TMetafile metafile;
  try {
    metafile.LoadFromStream(&stream);
  } catch (const Exception&) {
    // A damaged metafile fails with the picture error: that is the contract.
    return 0;
  }
  try {
    TBitmap target(64, 48);
    target.Canvas()->StretchDraw(TRect{0, 0, 64, 48}, &metafile);
    for (bool enhanced : {true, false}) {
      metafile.SetEnhanced(enhanced);
      TMemoryStream saved;
      metafile.SaveToStream(&saved);
    }
  } catch (const Exception&) {
    // Out of resources for an absurd picture size.
  }
  return 0;
}
