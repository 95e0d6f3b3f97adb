#pragma once
// TMetafile: a picture made of drawing records, held as an enhanced metafile (EMF) or a
// Windows metafile (WMF, with the placeable header). It loads and saves both formats,
// converts between them, and draws itself onto any canvas by playing its records through
// that canvas (so a raster canvas shows it with the platform's pixel rules).
//
// TMetafileCanvas records: every drawing call made on it becomes metafile records, and when
// the canvas is destroyed the metafile it was made for holds the recording. Its device is a
// screen of 96 pixels per inch, so coordinates are pixels of the picture.
//
//   TMetafile chart;
//   chart.SetWidth(400);
//   chart.SetHeight(300);
//   {
//     TMetafileCanvas canvas(&chart);
//     canvas.Rectangle(10, 10, 390, 290);
//   }
//   chart.SaveToFile("chart.emf");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Graphic.h"

namespace pagepress {

class TMetafileWriter;
struct TMetafileWriterBrush;

class TMetafile : public TGraphic {
public:
  TMetafile();
  ~TMetafile() override;
  std::string ClassName() const override { return "TMetafile"; }
  // From a TMetafile: a copy; nullptr empties. Other pictures raise EConvertError.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  // The picture's size in pixels at 96 per inch (from its frame). Setting it changes the
  // frame: the records are drawn stretched to the new size.
  int Width() const override;
  int Height() const override;
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  // The frame in hundredths of a millimetre.
  int MMWidth() const { return FMMWidth; }
  int MMHeight() const { return FMMHeight; }
  void SetMMWidth(int Value);
  void SetMMHeight(int Value);
  // No records.
  bool Empty() const override { return FData.empty(); }
  void Clear();

  // The format SaveToStream writes: true for an enhanced metafile (the default), false for
  // a Windows metafile. Loading sets it to the format of the file.
  bool Enhanced() const { return FEnhanced; }
  void SetEnhanced(bool Value);
  // Windows metafiles: logical units per inch of the placeable header (0 without one).
  int Inch() const { return FInch; }
  // Enhanced metafiles: the description's two parts.
  const std::string& CreatedBy() const { return FCreatedBy; }
  const std::string& Description() const { return FDescription; }

  // Reads the rest of the stream: an enhanced metafile, or a Windows metafile with or without
  // the placeable header. Anything else, or records that leave the data, raise
  // EInvalidGraphic ("Metafile is not valid: ...") and the picture keeps what it held.
  // No bytes give an empty metafile.
  void LoadFromStream(TStream* Stream) override;
  // In the format Enhanced names, converting the records when they are held in the other.
  // An empty metafile saves no bytes.
  void SaveToStream(TStream* Stream) override;
  // The bytes SaveToStream writes.
  std::vector<uint8_t> Bytes() const;

  // Plays the records stretched into Rect.
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

private:
  friend class TMetafileCanvas;
  // Takes a finished recording (called by the canvas that made it).
  void TakeRecording(std::vector<uint8_t> Data, bool DataEnhanced, int Width, int Height,
                     const std::string& CreatedBy, const std::string& Description);
  // The records re-recorded in the other format (or at another size) by playing them onto a
  // recording canvas.
  std::vector<uint8_t> Converted(bool ToEnhanced) const;
  // The held bytes with the frame set to the current size (enhanced metafiles).
  std::vector<uint8_t> WithFrame() const;

  std::vector<uint8_t> FData;
  bool FDataEnhanced = true;
  bool FEnhanced = true;
  int FMMWidth = 0;
  int FMMHeight = 0;
  // The frame the held bytes carry.
  int FDataMMWidth = 0;
  int FDataMMHeight = 0;
  int FInch = 0;
  std::string FCreatedBy;
  std::string FDescription;
};

class TMetafileCanvas : public TCanvas {
public:
  // Records for AMetafile in the format its Enhanced names. A metafile whose size is set
  // keeps it; otherwise the picture's size is what the drawing covers from (0, 0).
  explicit TMetafileCanvas(TMetafile* AMetafile);
  // The same with the description an enhanced metafile carries.
  TMetafileCanvas(TMetafile* AMetafile, const std::string& CreatedBy, const std::string& Description);
  // Hands the recording to the metafile.
  ~TMetafileCanvas() override;
  std::string ClassName() const override { return "TMetafileCanvas"; }

  int PixelsPerInchX() const override { return 96; }
  int PixelsPerInchY() const override { return 96; }
  // The picture's size; without one, the largest a metafile coordinate can be.
  TSize DeviceSize() const override;

protected:
  void DoLine(const TPoint& From, const TPoint& To) override;
  void DoPolyline(const std::vector<TPoint>& Points) override;
  void DoPolygon(const std::vector<TPoint>& Points) override;
  void DoRectangle(const TRect& Box) override;
  void DoEllipse(const TRect& Box) override;
  void DoRoundRect(const TRect& Box, int CornerWidth, int CornerHeight) override;
  void DoArc(TArcKind Kind, const TRect& Box, const TPoint& Start, const TPoint& End) override;
  void DoFillRect(const TRect& Rect, bool UseBrush, TColor Color) override;
  // The focus frame belongs to screens: a metafile does not record it.
  void DoInvertFrame(const TRect& Rect) override;
  void DoFloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) override;
  // A metafile has no pixels to read: -1.
  TColor DoGetPixel(int X, int Y) const override;
  void DoSetPixel(int X, int Y, TColor Color) override;
  void DoStretchBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TCopyMode Mode,
                       TColor TransparentColor) override;
  void DoCopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect, TCopyMode Mode) override;
  void DoBrushCopy(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, TColor Color) override;
  void DoTextOut(int X, int Y, unsigned Options, const TRect* Clip, const std::string& Text) override;
  void ClipChanged() override;

private:
  // Selects the pen, brush and modes a figure needs, writing records only for what changed.
  void UsePen();
  void UseBrush(bool Fill);
  void UseModes();
  void UseBrushObject(const TMetafileWriterBrush& Brush);
  void UseFont();
  void Cover(const TRect& Area);
  void RecordBitmap(const TRect& DestRect, TBitmap* Bitmap, const TRect& SourceRect, uint32_t Rop);

  TMetafile* FMetafile;
  std::unique_ptr<TMetafileWriter> FWriter;
  bool FEnhanced;
  int FWidth;
  int FHeight;
  std::string FCreatedBy;
  std::string FDescription;
  // What the records have selected so far (handles; 0 / -1 before the first).
  struct TSelection;
  std::unique_ptr<TSelection> FSelected;
  // What the drawing covers (pixels), for the picture's bounds.
  TRect FCovered;
  bool FClipSaved = false;
};

}  // namespace pagepress
