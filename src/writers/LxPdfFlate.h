#pragma once
// Flate (zlib) compression of PDF streams, as the /FlateDecode filter reads them. One
// compressor serves every stream of a document, so zlib's working memory is set up once.
#include <memory>
#include <string>

struct z_stream_s;

namespace pagepress {

class TLxPdfFlate {
public:
  // Level: zlib's 1 (fastest) to 9 (smallest).
  explicit TLxPdfFlate(int Level);
  ~TLxPdfFlate();
  TLxPdfFlate(const TLxPdfFlate&) = delete;
  TLxPdfFlate& operator=(const TLxPdfFlate&) = delete;

  int Level() const { return FLevel; }
  // Bytes compressed as one complete zlib stream. The result stays valid until the next call.
  const std::string& Compress(const std::string& Bytes);

private:
  int FLevel;
  std::unique_ptr<z_stream_s> FStream;
  std::string FOutput;
};

}  // namespace pagepress
