/*
 * Tests TStringList. It covers splitting and joining text, comma and delimited text with their
 * quoting, and sorted lists with their rules for duplicates and case. It also covers name=value
 * lines, index errors, owned objects, reordering, change events, Assign, and saving to and loading
 * from files and streams. Items copies a list through operator[] so whole contents can be compared
 * in one EXPECT_EQ. TCounted tracks how many objects are alive, which shows whether a list freed
 * them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Classes.h"

using namespace pagepress;

namespace {

std::vector<std::string> Items(const TStrings& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

using Lines = std::vector<std::string>;

TEST(StringListTest, SetTextSplitsOnEveryLineBreakKind) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // A CR LF pair is one break, and a trailing break adds no empty line. So "a\r\n" is one line and
  // "\r\n" is a single empty line. In "a\r\r\nb" the lone CR and then the CR LF are two breaks,
  // with an empty line between them.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"\r\n", {""}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"a\r\r\nb", {"a", "", "b"}},
  };
  // One list is reused for every case, so SetText must replace the earlier lines rather than add
  // to them.
  TStringList list;
  for (const Case& c : cases) {
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.lines) << "text: " << c.text;
  }
}

TEST(StringListTest, TextEndsEveryLineWithCrLf) {
  TStringList list;
  list.SetText("x\ny\rz");
  // Every line, the last one too, ends with CR LF. An empty list gives an empty string.
  EXPECT_EQ(list.Text(), "x\r\ny\r\nz\r\n");
  list.Clear();
  EXPECT_EQ(list.Text(), "");
}

TEST(StringListTest, CommaTextQuotesWhatNeedsIt) {
  TStringList list;
  for (const char* s : {"plain", "two words", "comma,inside", "say \"hi\"", "", "last"}) list.Add(s);
  // Items with a blank, a comma or a quote are quoted, with inner quotes doubled. The empty item
  // between two commas is written as nothing.
  EXPECT_EQ(list.CommaText(), "plain,\"two words\",\"comma,inside\",\"say \"\"hi\"\"\",,last");
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_EQ(Items(back), Items(list));

  TStringList single;
  single.Add("");
  // A single empty item is written as a pair of quotes, since an empty comma text would read back
  // as no items at all.
  EXPECT_EQ(single.CommaText(), "\"\"");
  back.SetCommaText(single.CommaText());
  EXPECT_EQ(Items(back), Lines{""});
}

TEST(StringListTest, SetCommaTextTreatsBlanksAsSeparators) {
  TStringList list;
  list.SetCommaText("  a b,c , \"d e\"x,");
  // Blanks outside quotes separate items as commas do, and a blank next to a comma adds no item.
  // The quoted "d e" and the x right after it become two items. The trailing comma yields a last
  // empty item.
  EXPECT_EQ(Items(list), (Lines{"a", "b", "c", "d e", "x", ""}));
}

TEST(StringListTest, StrictDelimitedTextKeepsBlanks) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(" a b;'c';\"d;e\"");
  // With a strict delimiter only ';' separates items, so blanks stay. Single quotes are ordinary
  // characters, while double quotes still group "d;e".
  EXPECT_EQ(Items(list), (Lines{" a b", "'c'", "d;e"}));
  // On output only "d;e" is quoted, because it holds the delimiter; " a b" stays bare under the
  // strict rule.
  EXPECT_EQ(list.DelimitedText(), " a b;'c';\"d;e\"");
}

TEST(StringListTest, SortedListFindsAndIgnoresDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple", "banana"}) list.Add(s);
  // Sorting ignores case by default, so "apple" counts as a duplicate of "Apple" and is dropped.
  EXPECT_EQ(Items(list), (Lines{"Apple", "banana", "fig", "pear"}));  // "apple" ignored (no case)
  int index = -1;
  EXPECT_TRUE(list.Find("FIG", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find("cherry", index));
  // On a miss, Find still sets index to where the string would be inserted: after banana and
  // before fig.
  EXPECT_EQ(index, 2);  // where it would go
  // Adding an existing string returns the index of the match, 3, and adds nothing.
  EXPECT_EQ(list.Add("Pear"), 3);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf("BANANA"), 1);
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  EXPECT_THROW(list.Move(0, 1), EStringListError);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_THROW(list.SetStrings(0, "x"), EListError);
}

TEST(StringListTest, DuplicatesAcceptAndError) {
  TStringList accept;
  accept.SetDuplicates(dupAccept);
  // Here Duplicates is set before Sorted, while the strict list below sets it after. The rule
  // holds in both orders.
  accept.SetSorted(true);
  accept.Add("b");
  accept.Add("a");
  accept.Add("b");
  EXPECT_EQ(Items(accept), (Lines{"a", "b", "b"}));

  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(dupError);
  strict.Add("x");
  try {
    // "X" equals "x" when case is ignored, so dupError raises on it.
    strict.Add("X");
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
}

TEST(StringListTest, CaseSensitiveSortingAndSearching) {
  TStringList list;
  list.SetCaseSensitive(true);
  list.Add("b");
  list.Add("B");
  list.Add("a");
  EXPECT_EQ(list.IndexOf("A"), -1);
  list.Sort();
  // Case-sensitive order compares bytes, so uppercase "B" comes before lowercase "a".
  EXPECT_EQ(Items(list), (Lines{"B", "a", "b"}));
  list.SetSorted(true);
  list.SetCaseSensitive(false);  // a sorted list re-sorts under the new rule
  // With case ignored, "A" now finds "a", which sorts first.
  EXPECT_EQ(list.IndexOf("A"), 0);
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  list.SetText("Title=Annual report\nauthor=Jane\nnoequals\nempty=");
  // Names are matched without regard to case, so "title" finds "Title".
  EXPECT_EQ(list.Values("title"), "Annual report");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.Names(1), "author");
  // A line without '=' has an empty name.
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(0), "Annual report");
  EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
  list.SetValues("Author", "John");
  // Setting an existing name replaces the whole line, with the name spelled as given in the call.
  EXPECT_EQ(list[1], "Author=John");
  list.SetValues("pages", "12");
  // An unknown name is appended as a new line at the end, index 4.
  EXPECT_EQ(list[4], "pages=12");
  list.SetValues("title", "");
  // An empty value deletes the line, so the count drops from 5 to 4.
  EXPECT_EQ(list.IndexOfName("title"), -1);
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringListTest, IndexErrorsNameTheIndex) {
  TStringList list;
  list.Add("only");
  try {
    list.Delete(3);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    // The message names the index that was out of range.
    EXPECT_EQ(e.Message(), "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Get(-1), EListError);
  EXPECT_THROW(list.Insert(2, "x"), EListError);
  // Insert accepts Count, here 1, as the end of the list; 2 is one past it.
  EXPECT_NO_THROW(list.Insert(1, "end"));
}

class TCounted : public TObject {
public:
  // Counts itself into the caller's integer while alive, so a test can see whether a list freed
  // it.
  explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
  ~TCounted() override { --FAlive; }

private:
  int& FAlive;
};

TEST(StringListTest, ObjectsAreOwnedOnlyWhenAsked) {
  int alive = 0;
  auto kept = std::make_unique<TCounted>(alive);
  {
    TStringList borrowing;
    borrowing.AddObject("k", kept.get());
    // A list built without the owning flag leaves its objects alone, both on Clear and when it is
    // destroyed.
    borrowing.Clear();
  }
  EXPECT_EQ(alive, 1);
  {
    // true makes the list own its objects and free them on Delete and when it is destroyed.
    TStringList owning(true);
    owning.AddObject("a", new TCounted(alive));
    owning.AddObject("b", new TCounted(alive));
    owning.AddObject("c", new TCounted(alive));
    EXPECT_EQ(alive, 4);
    owning.Delete(0);
    EXPECT_EQ(alive, 3);
    owning.Move(1, 0);  // moving keeps the object
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(owning.IndexOfObject(owning.Objects(0)), 0);
  }
  // The owning list freed its two remaining objects, so only kept is still alive.
  EXPECT_EQ(alive, 1);
}

TEST(StringListTest, ExchangeMoveAndCustomSort) {
  TStringList list;
  list.SetCommaText("one,two,three,four");
  list.Exchange(0, 3);
  EXPECT_EQ(list.CommaText(), "four,two,three,one");
  // Move takes the item out and reinserts it at the new index, so four moves from 0 to 2.
  list.Move(0, 2);
  EXPECT_EQ(list.CommaText(), "two,three,four,one");
  list.Move(3, 0);
  EXPECT_EQ(list.CommaText(), "one,two,three,four");
  list.Move(0, 3);
  EXPECT_EQ(list.CommaText(), "two,three,four,one");
  // With 4 items the last index is 3, so 4 is out of range.
  EXPECT_THROW(list.Move(0, 4), EListError);
  // The comparison returns the difference in length. So two and one (3 letters) come before four
  // (4) and three (5).
  list.CustomSort([](TStringList* l, int a, int b) {
    return static_cast<int>(l->Strings(a).size()) - static_cast<int>(l->Strings(b).size());
  });
  EXPECT_EQ(list.CommaText(), "two,one,four,three");  // stable for equal lengths
}

TEST(StringListTest, OnChangeFiresOncePerUpdateBlock) {
  TStringList list;
  int changes = 0;
  int changing = 0;
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changes;
  };
  list.OnChanging = [&](TObject*) { ++changing; };
  list.Add("a");
  // Outside an update block, each change fires OnChanging and OnChange once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changing, 1);
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.Delete(0);
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  // EndUpdate fires a single OnChange for the three changes made inside the block.
  EXPECT_EQ(changes, 2);
  list.SetText("x\ny");
  // SetText counts as one change, not one per line.
  EXPECT_EQ(changes, 3);
}

TEST(StringListTest, AssignCopiesStringsObjectsAndRules) {
  TStringList source;
  source.SetSorted(true);
  source.SetDuplicates(dupAccept);
  TObject tag;
  source.AddObject("b", &tag);
  source.Add("a");
  source.Add("a");
  TStringList copy;
  // Assign copies the Sorted flag, the duplicate rule that kept both "a" items, and the object
  // pointers.
  copy.Assign(&source);
  EXPECT_EQ(Items(copy), (Lines{"a", "a", "b"}));
  EXPECT_TRUE(copy.Sorted());
  // Both lists hold the same pointer, to tag.
  EXPECT_EQ(copy.Objects(2), &tag);
  TComponent notAList;
  // Assigning from an object that is not a string list raises EConvertError.
  EXPECT_THROW(copy.Assign(&notAList), EConvertError);
}

TEST(StringListTest, FilesHoldCrLfLinesAndUtf8BomIsConverted) {
  TTempDir dir;
  const std::string name = dir.File("lines.txt");
  TStringList list;
  list.Add("caf\xE9");  // Windows-1252 é
  list.Add("\x80 5");
  list.SaveToFile(name);
  std::ifstream in(name, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  // Bytes above 127 are written unchanged, and each line ends with CR LF.
  EXPECT_EQ(bytes, "caf\xE9\r\n\x80 5\r\n");

  TStringList back;
  back.LoadFromFile(name);
  EXPECT_EQ(Items(back), Items(list));

  {
    std::ofstream out(name, std::ios::binary);
    // A file that starts with the UTF-8 byte order mark is decoded into the same single-byte
    // strings as before. Its bare LF and missing last break still give the same two lines.
    out << "\xEF\xBB\xBF"
        << "caf\xC3\xA9\n\xE2\x82\xAC 5";
  }
  back.LoadFromFile(name);
  EXPECT_EQ(Items(back), Items(list));
  EXPECT_THROW(back.LoadFromFile(dir.File("missing.txt")), EFOpenError);
}

TEST(StringListTest, StreamRoundTrip) {
  TStringList list;
  list.SetCommaText("a,b,c");
  TMemoryStream stream;
  list.SaveToStream(&stream);
  // Three lines of one letter each, each ending in CR LF, give 3 * 3 = 9 bytes.
  EXPECT_EQ(stream.Size(), 9);
  // Saving left the position after the 9 bytes, so it is set back to 0 for loading.
  stream.SetPosition(0);
  TStringList back;
  back.LoadFromStream(&stream);
  EXPECT_TRUE(back.Equals(&list));
}

}  // namespace
