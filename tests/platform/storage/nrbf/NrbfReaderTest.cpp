/*
 * Checks the nrbf reader from both sides: hand-built streams it must accept, and damaged or
 * oversized ones it must refuse with a FormatError. StreamBuilder supplies the raw bytes,
 * Reader::Read turns them into a Document, and the tests query that through the root object's
 * typed getters. ForeignSave is the shared valid stream, which the truncation and offset tests cut
 * short. The typed-access tests skip the bytes and fill a Document in memory, so their errors come
 * from the getters alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "StreamBuilder.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw::nrbf {
namespace {

using test::StreamBuilder;

// The type argument sits in double brackets together with its own library name. The same text is
// the declared type of UnlockedLevels and the class name of the list record it refers to.
const std::string kListOfString =
    "System.Collections.Generic.List`1[[System.String, " + std::string(kRuntimeLibrary) + "]]";
const std::string kForeignLibrary =
    "Other.Game, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";

// A save written by another program: its own library name, members the game does not know, every
// object written after the member that names it, and a list whose _items is longer than _size.
std::vector<std::uint8_t> ForeignSave() {
  // Object ids are 1 for the root, 5 for the list, 6 and 7 for strings, 9 for the array and 10 for
  // its first item; id 2 is the library.
  StreamBuilder b;
  b.Header(1).Library(2, kForeignLibrary);
  b.U8(5).ClassInfo(1, "System.Data.Data", {"UnlockedLevels", "AvailableStars", "Extra", "SelectedBall"});
  // One type byte per member comes first: 3 a runtime class, 0 a primitive, 2 any object, 1 a
  // string. Then follows the extra detail in member order, the class name for the 3 and primitive
  // type 8 (Int32) for the 0. The closing 2 is the library id.
  b.Bytes({3, 0, 2, 1}).Str(kListOfString).U8(8).I32(2);
  // Values follow in member order. The Int32 is bare because its type was declared above, while
  // the others are whole records. Ids 5 and 6 are not defined yet, so the reader has to resolve
  // them later.
  b.Reference(5).I32(12).Reference(6).String(7, "Ruby");
  b.String(6, "a member the game does not know");
  // Record type 4 carries no library id, unlike type 5 above. Type byte 6 marks _items as a string
  // array, and the two 8s belong to the two primitive members.
  b.U8(4).ClassInfo(5, kListOfString, {"_items", "_size", "_version"}).Bytes({6, 0, 0, 8, 8});
  b.Reference(9).I32(2).I32(5);
  // The four announced slots are filled by the string "1", a reference back to "Ruby" and a run of
  // two nulls: 1 + 1 + 2 = 4.
  b.U8(17).I32(9).I32(4).String(10, "1").Reference(7).Bytes({13, 2});
  b.End();
  return b.Build();
}

TEST(NrbfReader, ReadsForwardReferencesAndAnyLibrary) {
  const Document doc = Reader::Read(ForeignSave());
  const ClassObject* root = doc.RootObject();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "System.Data.Data");
  EXPECT_EQ(root->Library(), kForeignLibrary);
  // The array holds four slots, but _size is 2, so the two trailing nulls must not show up as
  // items.
  EXPECT_THAT(root->GetStringList("UnlockedLevels"), ::testing::ElementsAre("1", "Ruby"));
  EXPECT_EQ(root->GetInt("AvailableStars"), 12);
  EXPECT_EQ(root->GetString("SelectedBall"), "Ruby");
  // An absent member yields the caller's default, or the given list in the next check, and is no
  // error.
  EXPECT_EQ(root->GetString("UnknownToThisFile", "Default"), "Default");
  EXPECT_THAT(root->GetStringList("CompletedLevels", {"kept"}), ::testing::ElementsAre("kept"));
  // The list's spare capacity is still there for anyone who writes the document back.
  EXPECT_EQ(root->Find("UnlockedLevels")->value.Object()->Find("_items")->value.Array()->Size(), 4u);
}

TEST(NrbfReader, ReadsClassesWithoutMemberTypes) {
  StreamBuilder b;
  b.Header(1).Library(3, kForeignLibrary);
  // Record type 3 has member names and a library id but no member types, so each primitive value
  // below must announce its own type.
  b.U8(3).ClassInfo(1, "Old.Record", {"Count", "Name", "Ratio"}).I32(3);
  // Each primitive is a record byte 8, a type byte and the value: type 8 is Int32, and type 6 is a
  // Double whose eight little-endian bytes spell 1.0. GetFloat has to accept that Double.
  b.U8(8).U8(8).I32(41).String(2, "n").U8(8).U8(6).Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  // Record type 1 holds only a new object id, 4, and the id of the object whose layout it borrows,
  // 1. If the three member names were not carried over, the reader could not tell where this
  // object ends.
  b.U8(1).I32(4).I32(1).U8(8).U8(8).I32(42).Null().Null();  // a second object reusing the layout
  b.End();
  const Document doc = Reader::Read(b.Build());
  EXPECT_EQ(doc.RootObject()->GetInt("Count"), 41);
  EXPECT_EQ(doc.RootObject()->GetString("Name"), "n");
  EXPECT_EQ(doc.RootObject()->GetFloat("Ratio"), 1.0f);
}

// Valid pieces to build broken streams from.
StreamBuilder Start() { return StreamBuilder().Header(1); }
// Type byte 2 declares m as any object, so its value must be a complete record, and the caller
// appends that record or leaves it out. The return value refers to the builder passed in, which
// therefore has to outlive the chain.
StreamBuilder& ObjectWithOneMember(StreamBuilder& b, std::int32_t id = 1) {
  return b.U8(4).ClassInfo(id, "C", {"m"}).U8(2);
}

// One broken stream, with the text its error message must contain. The limits default to those of
// ReadLimits, so only cases about a limit need to name them.
struct RefusedCase {
  const char* name;
  std::function<StreamBuilder()> build;
  const char* fragment;
  ReadLimits limits = {};
};

// Limits low enough to cross with a few bytes. They apply together, so a case has to cross its own
// limit before any other: the one with nested objects reaches depth 3 at its third object, while
// three objects are still allowed.
ReadLimits Tight() {
  ReadLimits limits;
  limits.maxObjects = 3;
  limits.maxStringBytes = 8;
  limits.maxArrayElements = 10;
  limits.maxNestingDepth = 2;
  return limits;
}

TEST(NrbfReader, RefusesBrokenStreamsWithAMessage) {
  const std::vector<RefusedCase> cases = {
      {"empty", [] { return StreamBuilder(); }, "empty"},
      {"no header", [] { return StreamBuilder().U8(17); }, "does not start with a serialization header"},
      {"version 2.0", [] { return StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End(); },
       "format version 2.0"},
      {"header only", [] { return Start(); }, "ends before its end-of-stream record"},
      {"unknown record", [] { return Start().U8(99); }, "record type 99 is unknown"},
      {"remoting call",
       [] {
         // Record 21 arrives where the value of m is due.
         auto b = Start();
         ObjectWithOneMember(b).U8(21);
         return b;
       },
       "remoting"},
      {"reference at top level", [] { return Start().Reference(1).End(); }, "cannot stand outside an object"},
      {"second header", [] { return Start().Header(1); }, "cannot stand outside an object"},
      {"negative member count", [] { return Start().U8(4).I32(1).Str("C").I32(-1); }, "is negative"},
      {"member count past the end", [] { return Start().U8(4).I32(1).Str("C").I32(1'000'000); },
       "cannot fit"},
      {"six-byte length prefix",
       [] {
         // A length prefix carries seven bits per byte, so five bytes already hold 35. The fifth
         // still has its top bit set and asks for a sixth, which no 31-bit length needs.
         return Start().U8(6).I32(1).Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
       },
       "longer than 31 bits"},
      {"string past the end",
       [] {
         // The prefix announces 16 bytes and only two follow.
         return Start().U8(6).I32(1).U8(0x10).Bytes({'a', 'b'});
       },
       "bytes short"},
      {"string over the limit", [] { return Start().String(1, "123456789").End(); }, "exceeds the limit",
       Tight()},
      {"primitive array past the end", [] { return Start().U8(15).I32(1).I32(100'000).U8(8).I32(1); },
       "cannot fit the bytes left"},
      {"array over the limit", [] { return Start().U8(16).I32(1).I32(11).Bytes({14}).I32(11).End(); },
       "more than 10 elements", Tight()},
      {"arrays over the limit together",
       [] { return Start().U8(16).I32(1).I32(6).U8(13).U8(6).U8(16).I32(2).I32(6).U8(13).U8(6).End(); },
       "in all", Tight()},
      {"huge rectangular array", [] { return Start().U8(7).I32(1).U8(2).I32(2).I32(1 << 20).I32(1 << 20); },
       "elements"},
      {"rank against shape",
       [] {
         // Shape 0 is a plain one-dimensional array, yet the rank says 2. The two lengths and the
         // Int32 element type are well formed, so the rank is the only thing to object to.
         return Start().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).Bytes({0, 8});
       },
       "rank 2 does not fit"},
      {"null run past the array", [] { return Start().U8(16).I32(1).I32(2).U8(13).U8(3).End(); }, "overruns"},
      {"null run of zero", [] { return Start().U8(16).I32(1).I32(1).U8(13).U8(0).End(); },
       "a run of 0 nulls"},
      {"null run as a member",
       [] {
         // A member has room for one value, so a run of two nulls has no meaning there, although
         // the same two bytes are fine inside an array.
         auto b = Start();
         ObjectWithOneMember(b).U8(13).U8(2).End();
         return b;
       },
       "only stand in an array"},
      {"dangling reference",
       [] {
         // Forward references are legal, so the reader can only tell that 42 is missing once the
         // stream has ended.
         auto b = Start();
         ObjectWithOneMember(b).Reference(42).End();
         return b;
       },
       "names object 42, which the stream never defines"},
      {"id used twice", [] { return Start().String(1, "a").String(1, "b").End(); }, "used twice"},
      {"id zero", [] { return Start().String(0, "a").End(); }, "id 0"},
      {"root never defined", [] { return StreamBuilder().Header(7).String(1, "a").End(); }, "root object 7"},
      {"object reaching itself",
       [] {
         auto b = Start();
         ObjectWithOneMember(b).Reference(1).End();
         return b;
       },
       "reaches itself"},
      {"cycle through an array",
       [] {
         // Object 1 holds array 2, whose single element refers back to object 1. Neither refers to
         // itself directly, so the check has to follow references through arrays as well.
         auto b = Start();
         ObjectWithOneMember(b).Reference(2);
         return b.U8(16).I32(2).I32(1).Reference(1).End();
       },
       "reaches itself"},
      {"nesting too deep",
       [] {
         auto b = Start();
         // Each object is written as the value of the previous one's m, so they nest four deep.
         for (int id = 1; id <= 4; ++id) ObjectWithOneMember(b, id);
         return b.Null().End();
       },
       "nest more than 2 deep", Tight()},
      {"too many objects",
       [] { return Start().String(1, "a").String(2, "b").String(3, "c").String(4, "d").End(); },
       "more than 3 objects", Tight()},
      {"trailing bytes", [] { return Start().String(1, "a").End().U8(0); },
       "follow the end-of-stream record"},
      {"undefined library", [] { return Start().U8(5).ClassInfo(1, "C", {}).I32(3).End(); }, "library 3"},
      {"layout never defined", [] { return Start().U8(1).I32(1).I32(9).End(); }, "no earlier class record"},
      {"primitive type 4", [] { return Start().U8(15).I32(1).I32(1).U8(4).U8(0).End(); }, "primitive type 4"},
      {"string as a primitive", [] { return Start().U8(16).I32(1).I32(1).U8(8).U8(18).Str("x").End(); },
       "primitive type 18"},
      {"member type 9", [] { return Start().U8(4).ClassInfo(1, "C", {"m"}).U8(9).End(); }, "member type 9"},
      {"bad Char", [] { return Start().U8(16).I32(1).I32(1).U8(8).U8(3).U8(0xFF).End(); }, "Char"},
      {"overlong Char",
       [] {
         // These two bytes are a longer spelling of U+0000, which UTF-8 encodes as a single zero
         // byte.
         return Start().U8(16).I32(1).I32(1).U8(8).U8(3).Bytes({0xC0, 0x80}).End();
       },
       "Char"},
      {"bad Decimal", [] { return Start().U8(16).I32(1).I32(1).U8(8).U8(5).Str("1e5").End(); },
       "not a decimal"},
      {"end inside an object",
       [] {
         // The end record takes the place of the value that m still needs.
         auto b = Start();
         ObjectWithOneMember(b).End();
         return b;
       },
       "inside an object"},
      {"nameless class", [] { return Start().U8(4).ClassInfo(1, "", {}).End(); }, "without a name"},
  };
  // Failures here are non-fatal and carry the case name, so one bad case does not hide the others.
  // An exception other than FormatError is not caught and ends the test.
  for (const RefusedCase& c : cases) {
    const std::vector<std::uint8_t> bytes = c.build().Build();
    try {
      Reader::Read(bytes, c.limits);
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.fragment)) << c.name;
      // An error may come without an offset. When there is one it may equal the stream size, which
      // is where a read past the last byte begins.
      if (error.Offset()) {
        EXPECT_LE(*error.Offset(), bytes.size()) << c.name;
      }
    }
  }
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStream) {
  const std::vector<std::uint8_t> whole = ForeignSave();
  // The uncut stream must read first; otherwise the loop below would pass for a reason unrelated
  // to the cut.
  ASSERT_NO_THROW(Reader::Read(whole));
  // Lengths run from 0 to one byte short of the whole. That last prefix holds every object and
  // lacks only the end record, and it must be refused too.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + length);
    EXPECT_THROW(Reader::Read(prefix), FormatError) << "cut at " << length;
  }
}

TEST(NrbfReader, ErrorsNameTheOffsetAndRecord) {
  std::vector<std::uint8_t> bytes = ForeignSave();
  // The last 15 bytes are the string record (7), the reference (5), the null run (2) and the end
  // record (1). Dropping 12 leaves the string's type byte and two of its four id bytes.
  bytes.resize(bytes.size() - 12);  // inside the string array
  try {
    Reader::Read(bytes);
    FAIL() << "read a truncated stream";
  } catch (const FormatError& error) {
    // The offset is where the value that does not fit starts; the record is the one it belongs to.
    ASSERT_TRUE(error.Offset());
    // A four-byte id cut after two bytes starts at size - 2, inside this window.
    EXPECT_GE(*error.Offset(), bytes.size() - 4);
    EXPECT_LE(*error.Offset(), bytes.size());
    // MatchesRegex compares the whole message, so any added or missing text fails the test.
    EXPECT_THAT(error.what(),
                ::testing::MatchesRegex("byte [0-9]+: the stream ends [0-9]+ bytes short \\(in the "
                                        "[A-Za-z]+ record at byte [0-9]+\\)"));
  }
}

// The bytes are those of the refused case of an object reaching itself; only the limit differs.
// Pointer equality shows that m leads to the root itself and not to a copy.
TEST(NrbfReader, CyclesAreReadWhenTheCallerAsks) {
  auto b = Start();
  ObjectWithOneMember(b).Reference(1).End();
  ReadLimits limits;
  limits.allowCycles = true;
  const Document doc = Reader::Read(b.Build(), limits);
  EXPECT_EQ(doc.RootObject()->Find("m")->value.Object(), doc.RootObject());
}

// A typed getter given a member of another shape reports it instead of inventing a default.
TEST(NrbfTypedAccess, MismatchedMembersAreErrorsAndAbsentOnesDefaults) {
  Document doc;
  ClassObject& root = doc.NewObject("Game.Save", LibraryFullName("Game"));
  // The text looks like a number, yet GetInt must refuse it and not parse it.
  root.Add("Text", doc.NewString("7"));
  // 2 to the power of 40 does not fit in 32 bits, whereas the Int16 below widens without loss and
  // is accepted.
  root.Add("Wide", std::int64_t{1} << 40);
  root.Add("Small", std::int16_t{-4});
  // The declared type is passed explicitly because the value is null. Getters treat such a member
  // like an absent one and return the default.
  root.Add("Null", MemberType::Object(), Value());
  ClassObject& list = doc.NewObject(kListOfString);
  ArrayObject& items = doc.NewArray(MemberType::String());
  items.Add(doc.NewString("a"));
  items.Add(Value());
  list.Add("_items", Value::Of(items));
  // One more than the two entries in _items, so reading up to _size would run past the array.
  list.Add("_size", std::int32_t{3});
  root.Add("Overfull", Value::Of(list));
  ClassObject& holey = doc.NewObject(kListOfString);
  holey.Add("_items", Value::Of(items));
  // The size fits here, but entry 1 is null, which a list of strings cannot represent. Both lists
  // share the same items array.
  holey.Add("_size", std::int32_t{2});
  root.Add("Holey", Value::Of(holey));

  EXPECT_EQ(root.GetInt("Small"), -4);
  EXPECT_EQ(root.GetInt("Null", 9), 9);
  EXPECT_EQ(root.GetInt("Absent", 5), 5);
  EXPECT_THAT(root.GetStringList("Absent", {"d"}), ::testing::ElementsAre("d"));
  struct Case {
    const char* name;
    std::function<void()> get;
    const char* fragment;
  };
  // The first case pins the member name, the class name, and the expected and actual types; the
  // others check only the part that tells them apart.
  const std::vector<Case> cases = {
      {"int from string", [&] { root.GetInt("Text"); },
       "'Text' of Game.Save: expected a 32-bit integer, got string"},
      {"int too wide", [&] { root.GetInt("Wide"); }, "expected a 32-bit integer, got Int64"},
      {"bool from int", [&] { root.GetBool("Small"); }, "expected a Boolean"},
      {"string from int", [&] { root.GetString("Small"); }, "expected a string"},
      {"list from string", [&] { root.GetStringList("Text"); }, "expected a list of strings"},
      {"size past items", [&] { root.GetStringList("Overfull"); }, "_size 3 does not fit"},
      {"null item", [&] { root.GetStringList("Holey"); }, "item 1"},
      {"int list of strings", [&] { root.GetIntList("Holey"); }, "list of Int32"},
      {"map from list", [&] { root.GetStringIntMap("Holey"); }, "expected a dictionary"},
  };
  for (const Case& c : cases) {
    try {
      c.get();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.fragment)) << c.name;
    }
  }
}

TEST(NrbfTypedAccess, RepeatedDictionaryKeyIsRefused) {
  Document doc;
  Value map = doc.NewStringIntMap({{"1", 1}, {"2", 0}});
  // Rename the second key to the first, as a corrupt file might.
  const ArrayObject* pairs = map.Object()->Find("KeyValuePairs")->value.Array();
  // The lookup gives const objects, hence the cast to edit the pair in place. Member 0 of a pair
  // is its key, so the map now holds "1" twice, with values 1 and 0, and the getter must not pick
  // one silently.
  const_cast<ClassObject*>(pairs->Elements()[1].Object())->Members()[0].value =
      pairs->Elements()[0].Object()->Members()[0].value;
  ClassObject& root = doc.NewObject("Game.Save", LibraryFullName("Game"));
  root.Add("Stars", map);
  EXPECT_THROW(root.GetStringIntMap("Stars"), FormatError);
}

}  // namespace
}  // namespace bw::nrbf
