/*
 * Checks that the writer and reader agree, and that the writer produces an exact expected byte
 * layout. MakeRecord builds a Document covering many member kinds; it is written, read back,
 * compared member by member, and then written again to compare bytes. A smaller document is
 * checked against bytes assembled by StreamBuilder, so an error shared by writer and reader cannot
 * hide. The last tests cover a root that is no object and documents the writer must refuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StreamBuilder.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw::nrbf {
namespace {

const std::string kLibrary = LibraryFullName("Ballworks");

// A record with every kind of member the save and the engine's own files use, plus the rarer
// shapes of the format, so one round trip exercises the whole writer and reader.
Document MakeRecord() {
  // References from the New calls stay in use while more objects are created, root right up to the
  // end, so this code relies on a Document not moving the objects it has handed out.
  Document doc;
  ClassObject& root = doc.NewObject("Ballworks.Sample", kLibrary);
  // The last character takes three bytes in UTF-8, making the text 6 characters but 8 bytes long,
  // so a length counted in characters would cut it short.
  const Value name = doc.NewString("Mira \xE2\x98\x85");
  root.Add("Name", name);
  root.Add("Tries", std::int32_t{-7});
  root.Add("Sound", true);
  root.Add("Music", false);
  root.Add("Speed", 2.5f);
  const std::vector<std::string> ranges = {"1-20", "21-40", "41-60"};
  root.Add("Ranges", doc.NewStringList(ranges));
  const std::vector<std::int32_t> scores = {3, -1, 2147483647, 0, 9};
  // Includes a negative number, zero and the largest 32-bit value.
  root.Add("Scores", doc.NewIntList(scores));
  // An empty list is a present member, unlike Missing below, which is null. The reading side must
  // keep the two apart.
  root.Add("NoLevels", doc.NewStringList({}));
  root.Add("Stars", doc.NewStringIntMap({{"1", 1}, {"2", 0}, {"10", 1}}));
  root.Add("NoStars", doc.NewStringIntMap({}));
  root.Add("Missing", MemberType::String(), Value());
  // Adds the same Value again, not a second string with equal text, so the stream should hold one
  // string with two uses.
  root.Add("SameName", name);

  // Every primitive, inline and in a primitive array.
  const std::vector<PrimitiveValue> primitives = {true,
                                                  std::uint8_t{200},
                                                  Char{U'\u20AC'},
                                                  Decimal{"-12.50"},
                                                  -0.125,
                                                  std::int16_t{-300},
                                                  std::int32_t{-70000},
                                                  std::int64_t{-5'000'000'000},
                                                  std::int8_t{-5},
                                                  1.5e-3f,
                                                  TimeSpan{-36'000'000'000},
                                                  DateTime{(1ull << 62) | 638'000'000'000'000'000ull},
                                                  std::uint16_t{65535},
                                                  std::uint32_t{4'000'000'000u},
                                                  std::uint64_t{18'000'000'000'000'000'000ull}};
  ClassObject& kinds = doc.NewObject("Ballworks.AllPrimitives", kLibrary);
  // Each primitive becomes two members: the value under its type name, such as Int32, and an array
  // under that name plus s, such as Int32s. The array holds the value twice, so a wrong element
  // width shows up when the second entry is read.
  for (const PrimitiveValue& value : primitives) {
    kinds.Add(std::string(Name(TypeOf(value))), value);
    ArrayObject& array = doc.NewArray(MemberType::Primitive(TypeOf(value)));
    array.Add(value);
    array.Add(value);
    kinds.Add(std::string(Name(TypeOf(value))) + "s", Value::Of(array));
  }
  root.Add("Kinds", Value::Of(kinds));

  // A struct written inline, a rectangular and a jagged array, an offset array, runs of nulls.
  ClassObject& point = doc.NewObject("Ballworks.Point", kLibrary);
  // Marks the object as a struct. It is used twice, here as a member and later as an element of
  // Sparse.
  point.SetValueType(true);
  point.Add("x", 1.0f);
  point.Add("y", -2.0f);
  root.Add("Spawn", Value::Of(point));
  ArrayObject& grid =
      doc.NewArray(MemberType::Primitive(PrimitiveType::Int32), ArrayShape::Rectangular, {2, 3});
  // The elements of a rectangular array sit in one flat list, so lengths 2 and 3 need exactly six
  // of them.
  for (std::int32_t i = 0; i < 6; ++i) grid.Add(i);
  root.Add("Grid", Value::Of(grid));
  ArrayObject& jagged =
      doc.NewArray(MemberType::PrimitiveArray(PrimitiveType::Int32), ArrayShape::Jagged, {});
  // The very array stored under Grid, so reading must give one array reached by two paths. The
  // null after it checks that a jagged array may have missing rows.
  jagged.Add(Value::Of(grid));
  jagged.Add(Value());
  root.Add("Jagged", Value::Of(jagged));
  // The one-element array starts at index 5, and that lower bound has to survive the trip along
  // with the value.
  ArrayObject& offset =
      doc.NewArray(MemberType::String(), ArrayShape::SingleOffset, {}, std::vector<std::int32_t>{5});
  offset.Add(doc.NewString("five"));
  root.Add("FromFive", Value::Of(offset));
  ArrayObject& sparse = doc.NewArray(MemberType::Object());
  sparse.Add(name);
  // Resizing fills slots 1 to 300 with nulls. A run of 300 does not fit the one-byte count of the
  // short null-run record, so the form with a four-byte count is needed.
  sparse.Elements().resize(1 + 300);
  sparse.Add(std::int32_t{4});
  // The size is 302 at this point, so slots 302 to 304 become null, a run short enough for the
  // one-byte form. The point then lands in slot 305 and a single closing null in 306.
  sparse.Elements().resize(sparse.Size() + 3);
  sparse.Add(Value::Of(point));
  sparse.Add(Value());
  root.Add("Sparse", Value::Of(sparse));
  doc.SetRoot(Value::Of(root));
  return doc;
}

TEST(Nrbf, RecordRoundTripKeepsEveryValue) {
  const std::vector<std::uint8_t> bytes = Writer::Write(MakeRecord());
  const Document read = Reader::Read(bytes);
  const ClassObject* root = read.RootObject();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "Ballworks.Sample");
  EXPECT_EQ(root->Library(), kLibrary);
  EXPECT_EQ(root->GetString("Name"), "Mira \xE2\x98\x85");
  EXPECT_EQ(root->GetInt("Tries"), -7);
  EXPECT_TRUE(root->GetBool("Sound"));
  // The default is the opposite of the stored value, so a getter that missed the member would be
  // noticed.
  EXPECT_FALSE(root->GetBool("Music", true));
  EXPECT_EQ(root->GetFloat("Speed"), 2.5f);
  EXPECT_THAT(root->GetStringList("Ranges"), ::testing::ElementsAre("1-20", "21-40", "41-60"));
  EXPECT_THAT(root->GetIntList("Scores"), ::testing::ElementsAre(3, -1, 2147483647, 0, 9));
  // A stored empty list must come back empty and not as the default; the empty map below follows
  // the same rule.
  EXPECT_THAT(root->GetStringList("NoLevels", {"default"}), ::testing::IsEmpty());
  EXPECT_EQ(root->GetStringIntMap("Stars"),
            (std::map<std::string, std::int32_t>{{"1", 1}, {"2", 0}, {"10", 1}}));
  EXPECT_THAT(root->GetStringIntMap("NoStars", {{"x", 1}}), ::testing::IsEmpty());
  // A null string counts as absent, so the default applies.
  EXPECT_EQ(root->GetString("Missing", "fallback"), "fallback");
  // A string met twice is one string in the stream, and stays one.
  EXPECT_EQ(root->Find("SameName")->value.String(), root->Find("Name")->value.String());

  const ClassObject* kinds = root->Find("Kinds")->value.Object();
  ASSERT_NE(kinds, nullptr);
  // A second, identical record serves as the expectation. It is kept in a variable because the
  // expected pointer leads into it.
  const Document original = MakeRecord();
  const ClassObject* expected = original.RootObject()->Find("Kinds")->value.Object();
  // Fatal on mismatch, since the loop indexes both member lists with the same counter.
  ASSERT_EQ(kinds->Members().size(), expected->Members().size());
  for (std::size_t i = 0; i < kinds->Members().size(); ++i) {
    const Member& got = kinds->Members()[i];
    const Member& want = expected->Members()[i];
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.type, want.type) << got.name;
    if (want.value.Primitive()) {
      EXPECT_EQ(*got.value.Primitive(), *want.value.Primitive()) << got.name;
    } else {
      ASSERT_NE(got.value.Array(), nullptr) << got.name;
      ASSERT_EQ(got.value.Array()->Size(), 2u);
      // Entry 1 is compared because it is found correctly only if the first entry was read at its
      // full width.
      EXPECT_EQ(*got.value.Array()->Elements()[1].Primitive(),
                *want.value.Array()->Elements()[1].Primitive());
    }
  }

  const ClassObject* spawn = root->Find("Spawn")->value.Object();
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->IsValueType());
  EXPECT_EQ(spawn->GetFloat("y"), -2.0f);
  const ArrayObject* grid = root->Find("Grid")->value.Array();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Shape(), ArrayShape::Rectangular);
  EXPECT_THAT(grid->Lengths(), ::testing::ElementsAre(2, 3));
  EXPECT_EQ(*grid->Elements()[5].As<std::int32_t>(), 5);
  const ArrayObject* jagged = root->Find("Jagged")->value.Array();
  ASSERT_NE(jagged, nullptr);
  // Compares pointers: the row must be the same array as the Grid member, not an equal copy.
  EXPECT_EQ(jagged->Elements()[0].Array(), grid);
  EXPECT_TRUE(jagged->Elements()[1].IsNull());
  EXPECT_THAT(root->Find("FromFive")->value.Array()->LowerBounds(), ::testing::ElementsAre(5));
  const ArrayObject* sparse = root->Find("Sparse")->value.Array();
  // 307 slots in all. The checks below rely on this size, as they index up to slot 305.
  ASSERT_EQ(sparse->Size(), 1u + 300 + 1 + 3 + 1 + 1);
  // Slot 300 is the last null of the long run and 301 the value right after it, so a run that is
  // one too short or too long fails here.
  EXPECT_TRUE(sparse->Elements()[300].IsNull());
  EXPECT_EQ(*sparse->Elements()[301].As<std::int32_t>(), 4);
  EXPECT_EQ(sparse->Elements()[305].Object()->GetFloat("x"), 1.0f);

  // Nothing the writer emits is lost on reading: writing what was read gives the same bytes.
  EXPECT_EQ(Writer::Write(read), bytes);
}

// The layout the runtime's formatter gives a class with a List<string> member: the list after the
// root, its _items a string array with the spare capacity as a run of nulls.
TEST(Nrbf, WriterLaysOutAListAsTheRuntimeDoes) {
  // Only one item goes in, yet the expected array has four slots, so the writer must add the spare
  // capacity itself.
  Document doc;
  ClassObject& root = doc.NewObject("Game.Save", LibraryFullName("Game"));
  const std::vector<std::string> items = {"x"};
  root.Add("Levels", doc.NewStringList(items));
  root.Add("Stars", std::int32_t{3});
  doc.SetRoot(Value::Of(root));
  const std::string list =
      "System.Collections.Generic.List`1[[System.String, " + std::string(kRuntimeLibrary) + "]]";

  test::StreamBuilder expected;
  // The expected ids follow the order of writing: root 1, library 2, list 3, array 4, string 5.
  expected.Header(1).Library(2, "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Levels is a runtime class (3) and needs its class name, Stars a primitive (0) and needs its
  // type, 8 for Int32. The closing 2 is the library id.
  expected.U8(5).ClassInfo(1, "Game.Save", {"Levels", "Stars"}).Bytes({3, 0}).Str(list).U8(8).I32(2);
  expected.Reference(3).I32(3);
  expected.U8(4).ClassInfo(3, list, {"_items", "_size", "_version"}).Bytes({6, 0, 0}).Bytes({8, 8});
  // The array reference, then _size 1 and _version 1.
  expected.Reference(4).I32(1).I32(1);
  // Four slots: the string "x" and a run of three nulls.
  expected.U8(17).I32(4).I32(4).String(5, "x").Bytes({13, 3});
  expected.End();
  EXPECT_EQ(Writer::Write(doc), expected.Build());
}

// The root need not be a class object, so it is reached through Root() and not RootObject().
TEST(Nrbf, RootMayBeAString) {
  Document doc;
  doc.SetRoot(doc.NewString("just text"));
  const Document read = Reader::Read(Writer::Write(doc));
  ASSERT_NE(read.Root().String(), nullptr);
  EXPECT_EQ(*read.Root().String(), "just text");
}

TEST(Nrbf, WriterRefusesValuesThatContradictTheirType) {
  Document doc;
  ClassObject& root = doc.NewObject("Game.Save", LibraryFullName("Game"));
  // Add accepts a declared type that disagrees with the value; the conflict is only reported when
  // the document is written.
  root.Add("Stars", MemberType::Primitive(PrimitiveType::Int32), doc.NewString("three"));
  doc.SetRoot(Value::Of(root));
  EXPECT_THROW(Writer::Write(doc), std::invalid_argument);

  Document loop;
  ClassObject& inner = loop.NewObject("Game.Struct", LibraryFullName("Game"));
  inner.SetValueType(true);
  // A struct is written inside its owner and not by reference, so one that contains itself would
  // never end. The writer has to detect this and throw.
  inner.Add("Self", Value::Of(inner));
  ClassObject& outer = loop.NewObject("Game.Save", LibraryFullName("Game"));
  outer.Add("Inner", Value::Of(inner));
  loop.SetRoot(Value::Of(outer));
  EXPECT_THROW(Writer::Write(loop), std::invalid_argument);
}

}  // namespace
}  // namespace bw::nrbf
