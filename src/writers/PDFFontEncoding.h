#pragma once
// The encoding a PDF document names in its font objects; a property of the PDF render that
// report code and the setup dialog choose from.

namespace pagepress {

enum TPDFFontEncoding {
  feWinAnsiEncoding,
  feMacRomanEncoding,
  feMacExpertEncoding,
  feStandardEncoding,
  fePDFDocEncoding
};

}  // namespace pagepress
