// TPageStreamReader: buffered primitives, the header, page navigation and record decoding.
// The drawing state the records imply is kept in VXStreamState.cpp.
#include "stream/VXStreamReader.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/VXDefine.h"
#include "platform/Bitmap.h"
#include "platform/Icon.h"
#include "platform/Picture.h"
#include "platform/Stream.h"

namespace pagepress {

namespace {

// The window of the stream the reader keeps in memory.
constexpr size_t ReadBufferSize = 16384;
// What references may read beyond the cache, as a multiple of the stream's size.
constexpr int64_t ReferenceBudgetFactor = 16;
// 64 MiB is the floor of the budget for reads through references that miss the cache. ReadHeader
// takes the larger of this and 16 times the stream size, so a 1 MiB stream gets 64 MiB and a 10
// MiB stream 160 MiB.
constexpr int64_t ReferenceBudgetMinimum = int64_t{64} << 20;

// Bytes are assembled least significant first, whatever the host's byte order, and their bits are
// then copied into T unchanged. For example, bytes 00 00 08 41 read as a float give 8.5.
template <typename T>
T FromLittleEndian(const uint8_t* Bytes) {
  uint64_t bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<uint64_t>(Bytes[i]) << (8 * i);
  T value;
  std::memcpy(&value, &bits, sizeof(T));
  return value;
}

[[noreturn]] void RaiseReadError() {
  // The same failure a stream reports when it ends early.
  throw EReadError("Stream read error");
}

}  // namespace

// Every structural check (unknown opcode, single out of range, bad reference, overlong value
// chain) reports this same message.
void RaiseUnexpectedCode() {
  RaiseError(Trans("Unexpected code found in report file."));
}

// Only the size and position are taken here. ReadHeader must run before GotoPage or ReadRecord,
// since it sets the version and FirstPageOffset they depend on.
TPageStreamReader::TPageStreamReader(TStream* Stream) : FStream(Stream) {
  FSize = FStream->Size();
  FPosition = FStream->Position();
}

TPageStreamReader::~TPageStreamReader() = default;

// ===== Primitives =====

void TPageStreamReader::Seek(int64_t Offset) {
  // Only the logical position moves; the stream is positioned lazily by Fill or a large ReadBytes,
  // so a bad offset fails on the next read.
  FPosition = Offset;
}

void TPageStreamReader::Fill() {
  // ReadBytes has already checked that FPosition lies inside the stream, so count is at least 1:
  // 16384 bytes, or fewer near the end.
  const int64_t count = std::min<int64_t>(ReadBufferSize, FSize - FPosition);
  FBuffer.resize(static_cast<size_t>(count));
  FBufferStart = FPosition;
  FStream->SetPosition(FPosition);
  FStream->ReadBuffer(FBuffer.data(), count);
}

void TPageStreamReader::ReadBytes(void* Buffer, size_t Count) {
  if (Count == 0) return;
  // The bounds check comes before any copy, so a truncated stream raises EReadError with nothing
  // half-read; a negative position fails the same way.
  if (FPosition < 0 || static_cast<int64_t>(Count) > FSize - FPosition) RaiseReadError();
  auto* out = static_cast<uint8_t*>(Buffer);
  // Blocks larger than the window bypass it and leave the window as it was.
  if (Count > ReadBufferSize) {
    // Large blocks (pictures, raw data) go straight from the stream.
    FStream->SetPosition(FPosition);
    FStream->ReadBuffer(out, static_cast<int64_t>(Count));
    FPosition += static_cast<int64_t>(Count);
    return;
  }
  // A read may straddle the window. For 4 bytes at offset 16382 of a window starting at 0, 2 bytes
  // are copied, the window refills from 16384, and the other 2 follow.
  while (Count > 0) {
    const int64_t bufferEnd = FBufferStart + static_cast<int64_t>(FBuffer.size());
    // The earlier bounds check guarantees that the refilled window is non-empty and contains
    // FPosition, so the loop always progresses.
    if (FPosition < FBufferStart || FPosition >= bufferEnd) {
      Fill();
      continue;
    }
    const size_t offset = static_cast<size_t>(FPosition - FBufferStart);
    const size_t chunk = std::min(Count, FBuffer.size() - offset);
    std::memcpy(out, FBuffer.data() + offset, chunk);
    out += chunk;
    Count -= chunk;
    FPosition += static_cast<int64_t>(chunk);
  }
}

uint8_t TPageStreamReader::ReadByte() {
  uint8_t value = 0;
  ReadBytes(&value, 1);
  return value;
}

int16_t TPageStreamReader::ReadInt16() {
  uint8_t bytes[2];
  ReadBytes(bytes, sizeof(bytes));
  return FromLittleEndian<int16_t>(bytes);
}

int32_t TPageStreamReader::ReadInt32() {
  uint8_t bytes[4];
  ReadBytes(bytes, sizeof(bytes));
  return FromLittleEndian<int32_t>(bytes);
}

float TPageStreamReader::ReadSingle() {
  uint8_t bytes[4];
  ReadBytes(bytes, sizeof(bytes));
  return FromLittleEndian<float>(bytes);
}

// A single outside its bound is reported as an unexpected code instead of being returned.
float TPageStreamReader::ReadSingle(TStreamRange Range) {
  const float value = ReadSingle();
  if (!InStreamRange(value, Range)) RaiseUnexpectedCode();
  return value;
}

// From version 2016, a first byte above 191 starts a two-byte length: bytes C1 05 give ((0xC1 -
// 0xC0) << 8) | 5 = 261, and FF FF gives the maximum 16383. In older streams every byte value is a
// one-byte length.
std::string TPageStreamReader::ReadString() {
  size_t length = ReadByte();
  if (FHeader.Version >= StreamVersionLongString && length > MaxShortStreamString) {
    length = ((length - 0xC0) << 8) | ReadByte();
  }
  std::string text(length, '\0');
  ReadBytes(text.data(), length);
  return text;
}

std::vector<uint8_t> TPageStreamReader::ReadData(int64_t Count) {
  // Both checks run before allocation, so a damaged length can never allocate more than the bytes
  // left in the stream.
  if (Count < 0) RaiseUnexpectedCode();
  if (Count > FSize - FPosition) RaiseReadError();
  std::vector<uint8_t> data(static_cast<size_t>(Count));
  ReadBytes(data.data(), data.size());
  return data;
}

void TPageStreamReader::ExpectCode(uint8_t Code) {
  if (ReadByte() != Code) RaiseUnexpectedCode();
}

// ===== Graphic and value records =====

TStreamGraphic TPageStreamReader::ReadGraphic() {
  // The kind's top bit marks a reference; kind 129 is a bitmap (1) plus gkReference (128). In both
  // branches DataOffset is the offset of the int32 Size field in front of the bytes.
  TStreamGraphic graphic;
  const uint8_t kind = ReadByte();
  graphic.Kind = kind & ~gkReference;
  graphic.Reference = (kind & gkReference) != 0;
  if (!graphic.Reference) {
    graphic.DataOffset = FPosition;
    graphic.Data = std::make_shared<const std::vector<uint8_t>>(ReadData(ReadInt32()));
    return graphic;
  }
  const int32_t offset = ReadInt32();
  // A reference leads back to the Size field of an earlier record, never to the header.
  if (offset <= 0 || offset > FSize - 4) RaiseUnexpectedCode();
  graphic.DataOffset = offset;
  // Reading the referenced data moves the position, so the reader returns to the byte after the
  // offset.
  const int64_t resume = FPosition;
  graphic.Data = ReadReferencedData(offset);
  Seek(resume);
  return graphic;
}

// Hits cost nothing. Misses are cached while the cached bytes total at most FSize; beyond that,
// each miss is charged to FReferenceBudget and the stream is rejected once the budget goes
// negative, which bounds the total read through references.
std::shared_ptr<const std::vector<uint8_t>> TPageStreamReader::ReadReferencedData(int64_t Offset) {
  const auto hit = FReferenceCache.find(Offset);
  if (hit != FReferenceCache.end()) return hit->second;
  Seek(Offset);
  auto data = std::make_shared<const std::vector<uint8_t>>(ReadData(ReadInt32()));
  const auto size = static_cast<int64_t>(data->size());
  if (FCachedBytes + size <= FSize) {
    FReferenceCache.emplace(Offset, data);
    FCachedBytes += size;
  } else {
    FReferenceBudget -= size;
    if (FReferenceBudget < 0) RaiseUnexpectedCode();
  }
  return data;
}

// The layout is a count byte, a code byte and count payload bytes. A code up to 253 clips the
// immediate value: count 128 with code 5 yields the first 5 bytes and returns 0. Indirect records
// leave Immediate unchanged and return the absolute offset.
int64_t TPageStreamReader::ReadValueRecord(std::string& Immediate) {
  const uint8_t count = ReadByte();
  const uint8_t code = ReadByte();
  const std::vector<uint8_t> payload = ReadData(count);
  if (code <= MaxImmediateValue) {
    // Never more than the record holds, whatever its code claims.
    const size_t length = std::min<size_t>(code, payload.size());
    Immediate.assign(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(length));
    return 0;
  }
  if (payload.size() < 4) RaiseUnexpectedCode();
  // The writer stores the offset negated once the record holds its value.
  return std::abs(static_cast<int64_t>(FromLittleEndian<int32_t>(payload.data())));
}

TStreamValue TPageStreamReader::ReadValue() {
  TStreamValue value;
  // Returns 0 for an immediate record, so the loop below runs only for an indirect one.
  int64_t next = ReadValueRecord(value.Value);
  // Offset 0: a value announced but never given (a reserved record with no earlier value).
  if (next == 0) return value;
  const int64_t resume = FPosition;
  // Each hop is recorded in Chain, and the last immediate record reached supplies the value. The
  // MaxValueChain cap ends a cycle with an error, and the FSize - 2 check needs the count and code
  // bytes to exist.
  while (next != 0) {
    if (value.Chain.size() >= MaxValueChain || next > FSize - 2) RaiseUnexpectedCode();
    value.Chain.push_back(next);
    Seek(next);
    next = ReadValueRecord(value.Value);
  }
  // Resumes after the first value record, not after the last record the chain visited.
  Seek(resume);
  return value;
}

// ===== Header and pages =====

const TStreamHeader& TPageStreamReader::ReadHeader() {
  // Every piece of per-stream state is reset and FSize is read again, so the same reader can read
  // a changed or grown stream from the start.
  FSize = FStream->Size();
  FBuffer.clear();
  FBufferStart = 0;
  FReferenceCache.clear();
  FCachedBytes = 0;
  FReferenceBudget = std::max(ReferenceBudgetMinimum, ReferenceBudgetFactor * FSize);
  FHasPage = false;
  FPage = TPageHeader();
  FState = TStreamState();
  FVariables.clear();
  FHeader = TStreamHeader();
  Seek(0);
  FHeader.Signature = ReadByte();
  // The signature fixes the rules for the rest of the stream. For example, 'Y' (2009) has no title
  // because 2009 < 2010, has bin, collate and duplex because 2009 >= 2000, and uses one-byte
  // string lengths because 2009 < 2016.
  switch (FHeader.Signature) {
    case StreamSignatureQ:
      FHeader.Version = 1101;
      break;
    case StreamSignatureY:
      FHeader.Version = 2009;
      break;
    case StreamSignature:
      FHeader.Version = ReadInt16();
      break;
    default:
      RaiseError(Trans("Unexpected header code found in report file."));
  }
  if (FHeader.Version >= StreamVersionTitle) FHeader.Title = ReadString();
  FHeader.PageCount = ReadInt16();
  FHeader.FirstPage = ReadInt16();
  FHeader.LastPage = ReadInt16();
  FHeader.PageWidth = ReadSingle(srPageSize);
  FHeader.PageHeight = ReadSingle(srPageSize);
  FHeader.LeftMargin = ReadSingle(srPageSize);
  FHeader.RightMargin = ReadSingle(srPageSize);
  FHeader.TopMargin = ReadSingle(srPageSize);
  FHeader.BottomMargin = ReadSingle(srPageSize);
  FHeader.Orientation = ReadByte();
  // In older headers these three keep their TStreamHeader defaults.
  if (FHeader.Version >= StreamVersionPageSize) {
    FHeader.Bin = ReadInt16();
    FHeader.Collate = ReadByte();
    FHeader.Duplex = ReadByte();
  }
  FHeader.Copies = ReadInt16();
  FHeader.PaperSize = ReadInt16();
  FHeader.PaperWidth = ReadInt16();
  FHeader.PaperLength = ReadInt16();
  FHeader.OutputFileName = ReadString();
  // GotoPage starts from here when no page header has been read yet.
  FHeader.FirstPageOffset = FPosition;
  FState.Orientation = FHeader.Orientation;
  return FHeader;
}

const TPageHeader& TPageStreamReader::ReadPageHeader() {
  TPageHeader page;
  // Offset is the position of opcode 80, so seeking to it reads the same header again; before
  // version 2000 a spare byte replaces the size and HasSize stays false.
  page.Offset = FPosition;
  ExpectCode(pcPageBegin);
  page.PrevPage = ReadInt32();
  page.NextPage = ReadInt32();
  page.PageNumber = ReadInt16();
  if (FHeader.Version >= StreamVersionPageSize) {
    page.HasSize = true;
    page.PageWidth = ReadSingle(srPageSize);
    page.PageHeight = ReadSingle(srPageSize);
  } else {
    ReadByte();  // a spare byte in older streams
  }
  FPage = page;
  FHasPage = true;
  return FPage;
}

// Follows NextPage or PrevPage from the current page, comparing page numbers with N. It stops at
// N, at a link of 0 or below, or at a header already visited. For example, asking for page 7 from
// page 3 of five pages stops at page 5 if its NextPage is 0, so callers must check PageNumber.
const TPageHeader& TPageStreamReader::GotoPage(int N) {
  if (!FHasPage) {
    Seek(FHeader.FirstPageOffset);
    ReadPageHeader();
  }
  // A chain that leads back to a header already seen would never end.
  std::set<int64_t> visited{FPage.Offset};
  while (N != FPage.PageNumber) {
    const int32_t next = N > FPage.PageNumber ? FPage.NextPage : FPage.PrevPage;
    if (next <= 0 || visited.count(next) != 0) break;
    // A link pointing past the end is a format error rather than a silent stop.
    if (next >= FSize) RaiseUnexpectedCode();
    visited.insert(next);
    Seek(next);
    ReadPageHeader();
  }
  // Positioned at the page's first record whichever way the walk ended.
  Seek(FPage.Offset);
  return ReadPageHeader();
}

// ===== Records =====

bool TPageStreamReader::ReadRecord(TStreamRecord& Record) {
  // Every field is cleared because callers, SkipPage among them, reuse one record. Operands are
  // decoded in table order, ApplyRecord then updates the drawing state, and the return value is
  // false only for pcPageEnd, which is still applied.
  Record.Offset = FPosition;
  Record.Singles.clear();
  Record.Integers.clear();
  Record.Text.clear();
  Record.HasGraphic = false;
  Record.Graphic = TStreamGraphic();
  Record.Data.clear();
  Record.Value = TStreamValue();
  Record.Code = ReadByte();
  if (!IsPageRecordCode(Record.Code)) RaiseUnexpectedCode();
  for (const TStreamOperand& operand : StreamOpcode(Record.Code).Operands) DecodeOperand(operand, Record);
  ApplyRecord(Record);
  return Record.Code != pcPageEnd;
}

// Records are read, not skipped, so state changes on a skipped page still carry over to later
// pages. The position ends just after opcode 82.
void TPageStreamReader::SkipPage() {
  TStreamRecord record;
  while (ReadRecord(record)) {
  }
}

// Integers and Singles collect operands of every kind in stream order. Text holds the string, and
// every opcode in the table has at most one string operand.
void TPageStreamReader::DecodeOperand(const TStreamOperand& Operand, TStreamRecord& Record) {
  const bool pageSizeRules = FHeader.Version >= StreamVersionPageSize;
  const TStreamRange range = Operand.Range;
  switch (Operand.Kind) {
    case okByte:
      Record.Integers.push_back(ReadByte());
      return;
    case okInt16:
      Record.Integers.push_back(ReadInt16());
      return;
    case okInt32:
    case okColor:
      Record.Integers.push_back(ReadInt32());
      return;
    case okSingle:
      Record.Singles.push_back(ReadSingle(range));
      return;
    case okPoint:
      for (int i = 0; i < 2; ++i) Record.Singles.push_back(ReadSingle(range));
      return;
    case okRect:
      for (int i = 0; i < 4; ++i) Record.Singles.push_back(ReadSingle(range));
      return;
    case okString:
      Record.Text = ReadString();
      return;
    case okGraphic:
      Record.Graphic = ReadGraphic();
      Record.HasGraphic = true;
      return;
    case okFlagGraphic: {
      const uint8_t flag = ReadByte();
      Record.Integers.push_back(flag);
      if (flag != 0) {
        Record.Graphic = ReadGraphic();
        Record.HasGraphic = true;
      }
      return;
    }
    case okValue:
      Record.Value = ReadValue();
      return;
    case okPoints: {
      const int16_t last = ReadInt16();
      Record.Integers.push_back(last);
      // last 2 gives 3 points, 6 singles and a 24-byte check before reading. last -1 gives no
      // points, and anything lower is a format error.
      const int64_t count = static_cast<int64_t>(last) + 1;
      if (count < 0) RaiseUnexpectedCode();
      if (count * 8 > FSize - FPosition) RaiseReadError();
      for (int64_t i = 0; i < 2 * count; ++i) Record.Singles.push_back(ReadSingle(range));
      return;
    }
    case okData: {
      const int32_t length = ReadInt32();
      Record.Integers.push_back(length);
      Record.Data = ReadData(length);
      return;
    }
    case okCharset:
      // Streams before 2018 get the default charset 1.
      Record.Integers.push_back(FHeader.Version >= StreamVersionCharset ? ReadByte() : 1);
      return;
    case okRotation:
      Record.Integers.push_back(pageSizeRules ? ReadInt16() : 0);
      return;
    case okRefWidth:
      Record.Singles.push_back(pageSizeRules ? ReadSingle(range) : 0.0f);
      return;
  }
}

// ===== Pictures =====

std::unique_ptr<TGraphic> NewStreamGraphic(uint8_t Kind) {
  // Metafiles come from the registered picture format with extension "emf". An unknown kind, or no
  // such format, gives nullptr, which CreateStreamGraphic passes on unloaded.
  switch (Kind) {
    case gkBitmap:
      return std::make_unique<TBitmap>();
    case gkIcon:
      return std::make_unique<TIcon>();
    case gkMetafile:
      for (const TPictureFileFormat& format : TPicture::FileFormats()) {
        if (format.Extension == "emf" && format.Factory) return format.Factory();
      }
      return nullptr;
    default:
      return nullptr;
  }
}

// The bytes are copied into a memory stream rewound to 0 before loading; a graphic with no data
// loads from an empty stream.
void LoadStreamGraphic(TGraphic* Picture, const TStreamGraphic& Graphic) {
  TMemoryStream data;
  if (Graphic.Size() > 0) data.WriteBuffer(Graphic.Data->data(), static_cast<int64_t>(Graphic.Size()));
  data.SetPosition(0);
  Picture->LoadFromStream(&data);
}

std::unique_ptr<TGraphic> CreateStreamGraphic(const TStreamGraphic& Graphic) {
  std::unique_ptr<TGraphic> picture = NewStreamGraphic(Graphic.Kind);
  if (picture) LoadStreamGraphic(picture.get(), Graphic);
  return picture;
}

}  // namespace pagepress
