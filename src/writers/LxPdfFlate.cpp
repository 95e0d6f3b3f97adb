/*
 * Compresses byte strings into complete zlib streams using one deflate state, which is created at
 * construction, reset before each call and released in the destructor. Every zlib failure surfaces
 * as EOutOfMemory, carrying zlib's code.
 */
#include "writers/LxPdfFlate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/Exceptions.h"

namespace pagepress {

namespace {

[[noreturn]] void FlateFailed(int Code) {
  throw EOutOfMemory("Flate compression failed (zlib error " + std::to_string(Code) + ")");
}

}  // namespace

// The level is clamped, so 0 becomes 1 and 12 becomes 9. make_unique value-initialises the stream,
// so zalloc, zfree and opaque are null and zlib uses its own allocator.
TLxPdfFlate::TLxPdfFlate(int Level)
    : FLevel(std::clamp(Level, 1, 9)), FStream(std::make_unique<z_stream_s>()) {
  const int result = deflateInit(FStream.get(), FLevel);
  if (result != Z_OK) FlateFailed(result);
}

TLxPdfFlate::~TLxPdfFlate() {
  deflateEnd(FStream.get());
}

const std::string& TLxPdfFlate::Compress(const std::string& Bytes) {
  // zlib counts in 32 bits; no page comes near.
  if (Bytes.size() > std::numeric_limits<uInt>::max() / 2) FlateFailed(Z_BUF_ERROR);
  z_stream& z = *FStream;
  // deflateReset keeps the allocated state and discards what the previous stream left.
  const int reset = deflateReset(&z);
  if (reset != Z_OK) FlateFailed(reset);
  FOutput.resize(deflateBound(&z, static_cast<uLong>(Bytes.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.data()));
  z.avail_in = static_cast<uInt>(Bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(FOutput.data());
  z.avail_out = static_cast<uInt>(FOutput.size());
  // deflateBound leaves room for everything: one call finishes the stream.
  const int result = deflate(&z, Z_FINISH);
  if (result != Z_STREAM_END) FlateFailed(result);
  FOutput.resize(z.total_out);
  return FOutput;
}

}  // namespace pagepress
