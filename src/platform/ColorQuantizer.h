#pragma once
// A palette of at most N colours for a picture, and the palette index of each pixel: exact
// when the picture has no more colours than that, otherwise by median cut (the colour space
// split again and again at the pixel-weighted median of the box with the widest channel,
// each box's colour the mean of its pixels) with every pixel mapped to its nearest palette
// colour.
#include <cstdint>
#include <vector>

namespace pagepress {

struct TQuantizedColors {
  std::vector<uint32_t> Palette;  // 0x00RRGGBB
  std::vector<uint8_t> Indices;   // one per pixel, into Palette
};

// Pixels are 0x??RRGGBB (the top byte is ignored); MaxColors is 2..256.
TQuantizedColors QuantizeColors(const std::vector<uint32_t>& Pixels, int MaxColors);

}  // namespace pagepress
