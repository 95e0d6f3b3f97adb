#pragma once
// The picture objects of a PDF document. Every picture becomes a JPEG image object of the
// page it is first drawn on: the objects of a page collect in a buffer and reach the file
// after the page's content stream and its length object. An image's position in the
// document's image list is its image number, its resource name /Img followed by that number.
//
// Pictures keep to the writers' picture budget (render/LxPictureBudget.h): a picture
// stretched over a large area is drawn from a smaller raster that the page scales up; and a
// picture shown again at the same size (a logo on every page) is encoded once and its
// object shared.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pagepress {

class TBitmap;
class TGraphic;
class TLxPdfFile;

class TLxPdfImages {
public:
  // Forgets the objects of the previous page (they have been written).
  void BeginPage();
  // JPEG-encodes Bitmap at Quality (1..100, colour, not progressive) into an image object
  // of the current page, numbered by File, and returns its image number.
  int WriteImageObject(TBitmap* Bitmap, int Quality, TLxPdfFile& File);
  // The image number of Graphic drawn at Width by Height pixels (TLxRenderDocument::PictureBitmap): the
  // first request writes the image object, later ones for the same picture and size share
  // it. The picture's own failures (drawing, memory) pass to the caller.
  int PictureImage(TGraphic* Graphic, int Width, int Height, int Quality, TLxPdfFile& File);
  // Appends the current page's image objects to File, recording their offsets.
  void WritePage(TLxPdfFile& File);

  int Count() const { return static_cast<int>(FImageList.size()); }
  // The object number of image Index.
  int ObjectOf(int Index) const { return FImageList[static_cast<size_t>(Index)]; }
  // CR LF "/Img0 9 0 R" ... for the resource dictionary's /XObject entry.
  std::string ResourceEntries() const;

private:
  std::vector<int> FImageList;  // object numbers, document-wide
  // The pictures written so far: the picture's class and saved bytes, then its raster size,
  // to its image number.
  std::map<std::string, std::map<std::pair<int, int>, int>> FPictureImages;
  std::vector<std::pair<int64_t, int>> FPageImageOffsets;  // (offset in FPageImages, number)
  std::string FPageImages;
};

}  // namespace pagepress
