/*
 * Provides string lists. TStrings builds adding, searching, name=value access, text and delimited
 * conversion, and file and stream I/O on the per-item accessors Get, Put, GetObject, PutObject,
 * InsertObject, Delete and Clear, which TStringList implements over a vector of string/object
 * pairs. Bulk operations bracket their work with BeginUpdate and EndUpdate, a nesting counter
 * whose first and last steps call SetUpdateState. TStringList fires OnChanging and OnChange around
 * each edit only while no update is open, and can own and delete its objects. When sorted, it
 * places and finds items by binary search under a duplicates policy.
 */
#include "platform/StringList.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "platform/AnsiCodePage.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

bool IsBlankOrControl(char c) {
  // The unsigned cast keeps bytes 0x80 to 0xFF from counting as negative, so only space, NUL and
  // the control characters qualify.
  return static_cast<uint8_t>(c) <= ' ';
}

}  // namespace

// ---- TStrings ---------------------------------------------------------------------------

void TStrings::Error(int Index) const {
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
  return AnsiCompareText(S1, S2);
}

int TStrings::Add(const std::string& S) {
  return AddObject(S, nullptr);
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int index = Count();
  InsertObject(index, S, AObject);
  return index;
}

void TStrings::AddStrings(const TStrings* Strings) {
  // The catch mirrors EndUpdate, so the update counter stays balanced when an add throws, for
  // example dupError on a sorted list.
  BeginUpdate();
  try {
    for (int i = 0; i < Strings->Count(); ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  // The first item's string and object are copied before Put overwrites Index1, because Index2
  // needs them afterwards.
  std::string s1 = Get(Index1);
  TObject* o1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  std::string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // Detach the object first so that a list owning its objects does not delete it.
  PutObject(CurIndex, nullptr);
  // After Delete, items above CurIndex shift down by one; NewIndex is used as given, so it names
  // the item's final position.
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = Get(i);
    size_t separator = line.find(FNameValueSeparator);
    // Only the first separator splits, so "a=b=c" has the name "a" and the value "b=c"; lines
    // without a separator never match.
    if (separator != std::string::npos && CompareStrings(line.substr(0, separator), Name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

bool TStrings::Equals(const TStrings* Strings) const {
  if (Strings == nullptr || Strings->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    // Every line, the last included, is followed by FLineBreak: "a" and "b" with CR LF give
    // "a\r\nb\r\n", and an empty list gives "".
    text += FLineBreak;
  }
  return text;
}

void TStrings::SetText(const std::string& Value) {
  BeginUpdate();
  try {
    Clear();
    size_t pos = 0;
    while (pos < Value.size()) {
      // A final break adds no empty line: "a\nb\n" gives two items, "a\n\nb" gives three with an
      // empty middle, and "" gives none.
      size_t end = Value.find_first_of("\r\n", pos);
      if (end == std::string::npos) end = Value.size();
      Add(Value.substr(pos, end - pos));
      pos = end;
      // One line break: CR, LF or CR LF (so "\n\r" is two breaks).
      if (pos < Value.size() && Value[pos] == '\r') ++pos;
      if (pos < Value.size() && Value[pos] == '\n') ++pos;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TStrings::CommaText() const {
  return JoinDelimited(',', '"', false);
}

void TStrings::SetCommaText(const std::string& Value) {
  SplitDelimited(Value, ',', '"', false);
}

std::string TStrings::DelimitedText() const {
  return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const std::string& Value) {
  SplitDelimited(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

std::string TStrings::JoinDelimited(char delimiter, char quote, bool strict) const {
  // A single empty item must still read back as one item.
  if (Count() == 1 && Get(0).empty()) return std::string(2, quote);
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    const std::string& item = Get(i);
    bool needsQuotes = std::any_of(item.begin(), item.end(), [&](char c) {
      // Outside strict mode, blanks also force quoting, so "a b" is written quoted rather than
      // being split on reading.
      return c == quote || c == delimiter || (!strict && IsBlankOrControl(c) && c != '\0');
    });
    if (i > 0) text += delimiter;
    text += needsQuotes ? AnsiQuotedStr(item, quote) : item;
  }
  return text;
}

void TStrings::SplitDelimited(const std::string& Value, char delimiter, char quote, bool strict) {
  BeginUpdate();
  try {
    Clear();
    const size_t n = Value.size();
    // Without strict delimiting, blanks and control characters also separate items.
    auto separatorBlank = [&](size_t k) {
      return !strict && k < n && Value[k] != '\0' && IsBlankOrControl(Value[k]);
    };
    size_t pos = 0;
    while (separatorBlank(pos)) ++pos;
    while (pos < n) {
      std::string item;
      if (Value[pos] == quote) {
        item = AnsiExtractQuotedStr(Value, pos, quote);
      } else {
        size_t start = pos;
        while (pos < n && Value[pos] != delimiter && (strict || !IsBlankOrControl(Value[pos]))) ++pos;
        item = Value.substr(start, pos - start);
      }
      Add(item);
      while (separatorBlank(pos)) ++pos;
      // "a," therefore reads as "a" and "", while "a,b" reads as just the two items.
      if (pos < n && Value[pos] == delimiter) {
        if (pos + 1 == n) Add("");  // a trailing delimiter ends with an empty item
        ++pos;
        while (separatorBlank(pos)) ++pos;
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TStrings::Names(int Index) const {
  const std::string& line = Get(Index);
  size_t separator = line.find(FNameValueSeparator);
  // A line without a separator gives "", the same as a line that starts with the separator.
  return separator == std::string::npos ? "" : line.substr(0, separator);
}

std::string TStrings::ValueFromIndex(int Index) const {
  const std::string& line = Get(Index);
  size_t separator = line.find(FNameValueSeparator);
  return separator == std::string::npos ? "" : line.substr(separator + 1);
}

std::string TStrings::Values(const std::string& Name) const {
  int index = IndexOfName(Name);
  return index < 0 ? "" : ValueFromIndex(index);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
  int index = IndexOfName(Name);
  // An empty value deletes the first line with that name instead of storing "Name="; setting a new
  // name appends a line.
  if (!Value.empty()) {
    std::string line = Name + FNameValueSeparator + Value;
    if (index < 0)
      Add(line);
    else
      Put(index, line);
  } else if (index >= 0) {
    Delete(index);
  }
}

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TStrings::SaveToFile(const std::string& FileName) const {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}

void TStrings::LoadFromStream(TStream* Stream) {
  // Reading starts from the stream's current position, not its start; a position past the end
  // reads nothing, and the text is cut to the bytes actually read.
  int64_t size = Stream->Size() - Stream->Position();
  std::string bytes(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
  bytes.resize(static_cast<size_t>(Stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  static const std::string kUtf8Bom = "\xEF\xBB\xBF";
  // Only text with a UTF-8 BOM is converted by Utf8ToAnsi; other bytes are taken as they are, and
  // SaveToStream writes Text without a BOM.
  if (bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) bytes = Utf8ToAnsi(bytes.substr(kUtf8Bom.size()));
  SetText(bytes);
}

void TStrings::SaveToStream(TStream* Stream) const {
  std::string text = Text();
  Stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::BeginUpdate() {
  // Only the 0 to 1 step calls SetUpdateState(true), and only the 1 to 0 step calls it with false;
  // an extra EndUpdate at 0 is ignored.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
  auto* strings = dynamic_cast<TStrings*>(Source);
  if (strings == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning to itself would clear the source before copying it, so this returns early.
  if (strings == this) return;
  BeginUpdate();
  try {
    Clear();
    // The formatting settings are copied after Clear and before the items; sorting and case are
    // left to TStringList::Assign.
    FLineBreak = strings->FLineBreak;
    FDelimiter = strings->FDelimiter;
    FQuoteChar = strings->FQuoteChar;
    FNameValueSeparator = strings->FNameValueSeparator;
    FStrictDelimiter = strings->FStrictDelimiter;
    AddStrings(strings);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---- TStringList ------------------------------------------------------------------------

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  // Owned objects are deleted directly, without Changing or Changed.
  if (FOwnsObjects)
    for (TStringItem& item : FList) ReleaseObject(item.FObject);
}

void TStringList::ReleaseObject(TObject* AObject) {
  // The list owns its objects: the caller handed them over as raw pointers.
  std::unique_ptr<TObject> owned(AObject);
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) Error(Index);
}

void TStringList::Changed() {
  // While an update is open, both notifications stay silent, so a bracketed bulk edit reports only
  // through EndUpdate's final Changed.
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

const std::string& TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FList[Index].FString;
}

void TStringList::Put(int Index, const std::string& S) {
  // Replacing a string could break a sorted order, so it is refused; PutObject stays allowed
  // because objects do not affect order.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  Changing();
  FList[Index].FString = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FList[Index].FObject;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[Index].FObject = AObject;
  Changed();
}

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  // Index equal to Count is accepted and appends.
  if (Index < 0 || Index > Count()) Error(Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  // The object is taken before erase and deleted after, so the item has already left the list when
  // its object is deleted.
  TObject* object = FList[Index].FObject;
  FList.erase(FList.begin() + Index);
  if (FOwnsObjects) ReleaseObject(object);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<TStringItem> old;
  // The swap empties FList before any object is deleted.
  old.swap(FList);
  if (FOwnsObjects)
    for (TStringItem& item : old) ReleaseObject(item.FObject);
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FList[Index1], FList[Index2]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(CurIndex);
  // Both indexes must be existing positions. Erasing then inserting puts the item at NewIndex in
  // the result: moving 0 to 2 in [a, b, c] gives [b, c, a].
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  TStringItem item = std::move(FList[CurIndex]);
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, std::move(item));
  Changed();
}

int TStringList::Add(const std::string& S) {
  return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index = Count();
  // On a sorted list Find sets index to the match or the insertion point; otherwise index stays
  // Count and the item is appended. dupIgnore returns the existing item's index.
  if (FSorted && Find(S, index)) {
    switch (FDuplicates) {
      case dupIgnore:
        return index;
      case dupError:
        throw EStringListError("String list does not allow duplicates");
      case dupAccept:
        break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int index = 0;
  return Find(S, index) ? index : -1;
}

bool TStringList::Find(const std::string& S, int& Index) const {
  bool found = false;
  int low = 0, high = Count() - 1;
  // This binary search yields the lower bound: on ["a", "c", "e"] with "d", middle 1 moves low to
  // 2, middle 2 moves high to 1, and the result is Index 2, not found. With dupAccept it keeps
  // searching left, so Index lands on the first equal item.
  while (low <= high) {
    int middle = (low + high) / 2;
    int comparison = CompareStrings(FList[middle].FString, S);
    if (comparison < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (comparison == 0) {
        found = true;
        if (FDuplicates != dupAccept) low = middle;
      }
    }
  }
  Index = low;
  return found;
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int a, int b) {
    // Sort compares through CompareStrings, so the order follows FCaseSensitive.
    return list->CompareStrings(list->FList[a].FString, list->FList[b].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  // A sorted list is in order already.
  if (FSorted || Count() < 2) return;
  Changing();
  // Sort a permutation so that Compare sees the list unchanged while it runs.
  std::vector<int> order(FList.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal items in their current order, and Compare receives indexes into the
  // still unchanged FList.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
  std::vector<TStringItem> sorted;
  sorted.reserve(FList.size());
  for (int index : order) sorted.push_back(std::move(FList[index]));
  FList = std::move(sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // A new case rule can reorder items, so a sorted list is re-sorted under it.
  if (FSorted) {
    FSorted = false;
    Sort();
    FSorted = true;
  }
}

void TStringList::Assign(TPersistent* Source) {
  if (auto* list = dynamic_cast<TStringList*>(Source); list != nullptr && list != this) {
    // Take the source's order rules first, so that its items go in as they are.
    BeginUpdate();
    // Sorting is off during the copy, so AddObject appends the items in the source's order instead
    // of searching; the source's sorted flag is restored afterwards without re-sorting.
    FSorted = false;
    FCaseSensitive = list->FCaseSensitive;
    FDuplicates = list->FDuplicates;
    try {
      TStrings::Assign(Source);
    } catch (...) {
      EndUpdate();
      throw;
    }
    FSorted = list->FSorted;
    EndUpdate();
    return;
  }
  // Sources that are not a TStringList, and self-assignment, keep this list's own sorting, case
  // and duplicates settings.
  TStrings::Assign(Source);
}

}  // namespace pagepress
