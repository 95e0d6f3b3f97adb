#pragma once
// Internal: reading and playing metafile bytes, enhanced (EMF) or Windows (WMF, with or
// without the placeable header). Our own code: it draws the records through any TCanvas
// (platform/MetafilePlayback.h), with libUEMF's record structures for the field layout.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

namespace pagepress {

class TBitmap;
class TCanvas;

// What a metafile's headers say.
struct TMetafileInfo {
  bool Enhanced = true;
  // The picture's frame in hundredths of a millimetre.
  int MMWidth = 0;
  int MMHeight = 0;
  // Windows metafiles: logical units per inch of the placeable header (0 without one).
  int Inch = 0;
  // Enhanced metafiles: the two parts of the description (Windows-1252).
  std::string CreatedBy;
  std::string Description;
};

// Checks the structure: a known header, every record inside the data with a sane size, and
// an end record. Raises EInvalidGraphic saying what is wrong ("Metafile is not valid: ...").
TMetafileInfo ReadMetafileInfo(const uint8_t* Data, size_t Size);
// Plays the records onto Canvas with the picture's frame covering Dest. A record that
// contradicts itself is left out; playing stops at a record that leaves the data.
void PlayMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest);

// The two formats (MetafilePlayer.cpp picks by the header).
bool IsEnhancedMetafile(const uint8_t* Data, size_t Size);
TMetafileInfo ReadEnhancedMetafileInfo(const uint8_t* Data, size_t Size);
void PlayEnhancedMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest);
TMetafileInfo ReadWindowsMetafileInfo(const uint8_t* Data, size_t Size);
void PlayWindowsMetafile(const uint8_t* Data, size_t Size, TCanvas* Canvas, const TRect& Dest);

// A device-independent bitmap held by a record: the info header with its colour table, then
// the bits (either may be given separately). nullptr when the record holds none; invalid
// bitmap data raises EInvalidGraphic.
std::unique_ptr<TBitmap> RecordBitmap(const uint8_t* Info, size_t InfoSize, const uint8_t* Bits,
                                      size_t BitsSize);

}  // namespace pagepress
