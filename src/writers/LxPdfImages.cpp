/*
 * Turns bitmaps and pictures into JPEG image objects. WriteImageObject builds each object into a
 * per-page buffer and records its offset within that buffer. WritePage turns those into file
 * offsets when the buffer is written, then empties the buffer. The image list and the picture
 * cache last for the whole document, so a later page can refer to an object written on an earlier
 * page.
 */
#include "writers/LxPdfImages.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/JPEGImage.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "render/LxRender_Document.h"
#include "writers/LxPdfObjects.h"
#include "writers/LxPdfSyntax.h"

namespace pagepress {

namespace {

std::string EncodeJpeg(TBitmap* Bitmap, int Quality) {
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(Quality);
  jpeg.SetGrayscale(false);
  jpeg.SetProgressiveEncoding(false);
  jpeg.Assign(Bitmap);
  TMemoryStream bytes;
  jpeg.SaveToStream(&bytes);
  return std::string(reinterpret_cast<const char*>(bytes.Memory()), static_cast<size_t>(bytes.Size()));
}

}  // namespace

void TLxPdfImages::BeginPage() {
  FPageImageOffsets.clear();
  FPageImages.clear();
}

int TLxPdfImages::WriteImageObject(TBitmap* Bitmap, int Quality, TLxPdfFile& File) {
  const std::string jpeg = EncodeJpeg(Bitmap, Quality);
  const int number = File.NewObject();
  // Count is taken before the push, so the first image is number 0, named /Img0.
  const int index = Count();
  FImageList.push_back(number);
  FPageImageOffsets.emplace_back(static_cast<int64_t>(FPageImages.size()), number);

  const std::string eol = PdfEol;
  FPageImages += std::to_string(number) + " 0 obj" + eol + "<<" + eol + "/Type /XObject" + eol +
                 "/Subtype /Image" + eol + "/Name /Img" + std::to_string(index) + eol + "/Width " +
                 std::to_string(Bitmap->Width()) + eol + "/Height " + std::to_string(Bitmap->Height()) + eol +
                 "/BitsPerComponent 8" + eol + "/ColorSpace /DeviceRGB" + eol + "/Filter /DCTDecode" + eol +
                 "/Length " + std::to_string(jpeg.size()) + eol + ">>" + eol + "stream" + eol;
  FPageImages += jpeg;
  FPageImages += "endstream" + eol + "endobj" + eol;
  return index;
}

int TLxPdfImages::PictureImage(TGraphic* Graphic, int Width, int Height, int Quality, TLxPdfFile& File) {
  // The picture as its class saves it tells one picture from another, whichever object
  // (the converter makes a new one for every record) carries it.
  std::string identity = Graphic ? Graphic->ClassName() + '\0' : std::string();
  if (Graphic && !Graphic->Empty()) {
    TMemoryStream saved;
    Graphic->SaveToStream(&saved);
    identity.append(reinterpret_cast<const char*>(saved.Memory()), static_cast<size_t>(saved.Size()));
  }
  auto& sizes = FPictureImages[identity];
  const auto known = sizes.find({Width, Height});
  if (known != sizes.end()) return known->second;
  const std::unique_ptr<TBitmap> bitmap = TLxRenderDocument::PictureBitmap(Graphic, Width, Height);
  const int index = WriteImageObject(bitmap.get(), Quality, File);
  // The same picture at another raster size gets an object of its own: 200 by 100 and 400 by 200
  // are two entries.
  sizes.emplace(std::make_pair(Width, Height), index);
  return index;
}

void TLxPdfImages::WritePage(TLxPdfFile& File) {
  // The base is the file length at the moment the buffer is written, so an entry at offset 0 lands
  // on the buffer's first byte.
  const int64_t base = File.Length();
  for (const auto& [offset, number] : FPageImageOffsets) File.AddXrefEntry(number, base + offset);
  File.Write(FPageImages);
  BeginPage();
}

std::string TLxPdfImages::ResourceEntries() const {
  std::string text;
  // Each entry is preceded by CR LF. The list covers every image of the document so far, not only
  // this page's.
  for (int i = 0; i < Count(); ++i)
    text += PdfEol + ("/Img" + std::to_string(i) + " " + PdfReference(ObjectOf(i)));
  return text;
}

}  // namespace pagepress
