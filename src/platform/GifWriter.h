#pragma once
// GIF pictures of bitmaps, through giflib: a GIF89a file with one image, a global palette of
// at most 256 colours (platform/ColorQuantizer.h) and giflib's LZW compression. A
// monochrome bitmap is written with the two colours black and white.
#include <cstdint>
#include <vector>

namespace pagepress {

class TBitmap;
class TStream;

// Raises EInvalidGraphic for an empty bitmap or one larger than a GIF can hold (65535 pixels
// a side), and for giflib's own failures.
std::vector<uint8_t> EncodeGIF(TBitmap* Bitmap);
void SaveBitmapAsGIF(TBitmap* Bitmap, TStream* Stream);

}  // namespace pagepress
