#pragma once
// The pictures of the demonstration database's fish: simple drawings made on our own
// raster canvas, one look per fish (body shape, colours, stripes and fins follow from the
// fish's number).
#include <string>

namespace pagepress {

// A square picture as BMP file bytes.
std::string DrawFishPicture(int FishNumber);

}  // namespace pagepress
