/*
 * Turns a byte stream into a Document in one forward pass over its records, followed by passes
 * over the finished graph. Top-level records are read until the end record; classes and arrays
 * read their values by calling back into the record reader, so nesting in the stream becomes
 * recursion here. References by id are noted on the way and filled in at the end, because their
 * targets may come later in the stream. Object ids, class layouts, libraries and the running
 * totals of memory and elements are shared by the whole pass. Malformed input or an exceeded limit
 * ends the read with a FormatError, and no partial document is returned.
 */
#include "platform/storage/nrbf/Reader.h"

#include <bit>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Quoted.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/RecordType.h"

namespace bw::nrbf {
namespace {

// Everything a document may hold, strings, members and elements included; bounds what a small
// hostile stream can make the reader allocate (ClassWithId records repeat a class's metadata).
constexpr std::size_t kMaxDocumentBytes = 64u << 20;
constexpr std::int32_t kMaxRank = 32;
constexpr std::size_t kMaxDecimalText = 64;

// A class layout, kept under the id of the object whose record spelled it out. `names` and `types`
// run in parallel, one entry for each member.
struct Metadata {
  std::string className;
  std::string library;
  std::vector<std::string> names;
  std::vector<MemberType> types;
  bool typed = false;
};

using Node = std::variant<const std::string*, ClassObject*, ArrayObject*>;

// A member or element that names an object by id, filled once every record has been read.
struct Fixup {
  // One of `object` and `array` is set and the other is null; `index` counts into that one's
  // members or elements.
  ClassObject* object = nullptr;
  ArrayObject* array = nullptr;
  std::size_t index = 0;
  std::int32_t id = 0;
  // Where the reference record starts. By the time fixups are resolved the read position is at the
  // end of the stream and would no longer point at the culprit.
  std::size_t offset = 0;
};

// What one record in a value position stands for.
struct Item {
  // Stays at its default, which stands for null, for ObjectNull and for a reference still to be
  // filled in.
  Value value;
  std::optional<std::int32_t> reference;
  std::size_t offset = 0;
  // Zero means that the item is a single value, not a run.
  std::uint32_t nullRun = 0;
  bool end = false;
};

// Where a record stands decides what it may be: the end record belongs at top level, a run of
// nulls in an array, and a bare value or reference inside an object or array.
enum class Position { TopLevel, Member, Element };

// Holds the state of a single read. It keeps a view of the bytes and a reference to the limits, so
// both have to outlive it. `_pos` never passes the end of the bytes, which Remaining relies on for
// its subtraction.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : _bytes(bytes), _limits(limits) {}

  // The order matters: references are resolved before the cycle check, since inline nesting alone
  // can't form a cycle, and before the root is set, so that it leads to a complete graph.
  Document Run() {
    if (_bytes.size() > _limits.maxStreamBytes) {
      Fail("the stream's " + std::to_string(_bytes.size()) + " bytes exceed the limit of " +
           std::to_string(_limits.maxStreamBytes));
    }
    const std::int32_t rootId = ReadHeader();
    while (!ReadRecord(Position::TopLevel, 0).end) {
    }
    if (_pos != _bytes.size() && !_limits.allowTrailingBytes) {
      Fail(std::to_string(_bytes.size() - _pos) + " bytes follow the end-of-stream record");
    }
    Resolve();
    auto root = _nodes.find(rootId);
    if (root == _nodes.end()) {
      // Thrown with the place of the root id in the header, not through Fail, which would report
      // the end of the stream.
      throw FormatError(_rootOffset, "the header names root object " + std::to_string(rootId) +
                                         ", which the stream never defines");
    }
    if (!_limits.allowCycles) CheckCycles();
    _document.SetRoot(ToValue(root->second));
    return std::move(_document);
  }

 private:
  // --- bytes ---

  [[noreturn]] void Fail(const std::string& message) const {
    // The error carries the position reached, while the text adds the record's name and start, so
    // both the spot and its surroundings can be found.
    std::string context;
    if (!_record.empty())
      context = " (in the " + std::string(_record) + " record at byte " + std::to_string(_recordStart) + ")";
    throw FormatError(_pos, message + context);
  }

  std::size_t Remaining() const { return _bytes.size() - _pos; }

  // Compares with the bytes left instead of adding to `_pos`, so a huge count can't wrap around.
  void Need(std::size_t count) {
    if (count > Remaining()) {
      Fail("the stream ends " + std::to_string(count - Remaining()) + " bytes short");
    }
  }

  // Adds to a total that never goes down, and is called ahead of the larger allocations so that
  // the limit of 67,108,864 bytes stops them in time.
  void Charge(std::size_t bytes) {
    _held += bytes;
    if (_held > kMaxDocumentBytes)
      Fail("the document would hold more than " + std::to_string(kMaxDocumentBytes) + " bytes");
  }

  // Reads little-endian, for sizes up to 8: the bytes 2A 01 give 0x2A | 0x01 << 8 = 298. Bounds
  // are checked here, so the fixed-size readers built on it need no check of their own.
  std::uint64_t Unsigned(std::size_t size) {
    Need(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t(_bytes[_pos + i]) << (8 * i);
    _pos += size;
    return value;
  }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
  // Goes through the unsigned 32-bit type so that the top bit becomes the sign: FF FF FF FF reads
  // as -1.
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }

  // For lengths stored as signed numbers; refusing negatives here lets callers cast the result to
  // an unsigned type.
  std::int32_t Count(std::string_view what) {
    std::int32_t count = I32();
    if (count < 0) Fail(std::string(what) + " " + std::to_string(count) + " is negative");
    return count;
  }

  // The length comes in groups of seven bits, lowest first, with the top bit of a byte saying that
  // another follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  std::string LengthPrefixedString() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t byte = U8();
      // The fifth byte supplies bits 28 to 30, so just its low three bits may be set. The mask
      // includes the continuation bit, which also ends the loop here at the latest.
      if (i == 4 && (byte & 0xF8) != 0) Fail("a string length prefix is longer than 31 bits");
      length |= std::uint32_t(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    if (length > _limits.maxStringBytes) {
      Fail("a string of " + std::to_string(length) + " bytes exceeds the limit of " +
           std::to_string(_limits.maxStringBytes));
    }
    // Both checks come before the copy, so a long prefix on a short stream allocates nothing.
    Need(length);
    Charge(length);
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return text;
  }

  // Decodes one UTF-8 sequence of one to three bytes, which is what covers U+0000 to U+FFFF. E2 82
  // AC starts with 2, then becomes 0x82 and finally 0x20AC.
  Char ReadChar() {
    std::uint8_t lead = U8();
    char32_t code = lead;
    int continuation = 0;
    char32_t least = 0;
    if (lead >= 0x80) {
      if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1F;
        least = 0x80;
      } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0F;
        least = 0x800;
      } else {
        // Both a continuation byte in first place (80 to BF) and the lead of a longer sequence (F0
        // and up) end here.
        Fail("a Char is not a UTF-8 encoded 16-bit character");
      }
    }
    for (int i = 0; i < continuation; ++i) {
      std::uint8_t byte = U8();
      if ((byte & 0xC0) != 0x80) Fail("a Char is not a UTF-8 encoded 16-bit character");
      code = (code << 6) | (byte & 0x3F);
    }
    // `least` refuses encodings longer than needed: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach. Surrogate halves are refused because Char promises not to hold one.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF))
      Fail("a Char is not a UTF-8 encoded 16-bit character");
    return Char{code};
  }

  // Accepts an optional minus, digits, and one point with a digit on both sides. "-12.50" passes;
  // "", "-", ".5", "1.", "+1" and "1.2.3" fail.
  Decimal ReadDecimal() {
    std::string text = LengthPrefixedString();
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    // An overlong text skips the scan and fails below, where the message quotes no more than its
    // first 64 characters.
    bool valid = text.size() <= kMaxDecimalText;
    for (; valid && i < text.size(); ++i) {
      if (text[i] >= '0' && text[i] <= '9') {
        ++digits;
      } else if (text[i] == '.' && !point && digits > 0 && i + 1 < text.size()) {
        point = true;
      } else {
        valid = false;
      }
    }
    if (!valid || digits == 0) Fail(Quoted(text.substr(0, kMaxDecimalText)) + " is not a decimal number");
    return Decimal{std::move(text)};
  }

  PrimitiveValue ReadPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean:
        // Any byte other than zero counts as true.
        return U8() != 0;
      case PrimitiveType::Byte:
        return U8();
      case PrimitiveType::Char:
        return ReadChar();
      case PrimitiveType::Decimal:
        return ReadDecimal();
      case PrimitiveType::Double:
        // Keeps the stored bit pattern, whereas a numeric cast would convert the integer's value.
        return std::bit_cast<double>(Unsigned(8));
      case PrimitiveType::Int16:
        return static_cast<std::int16_t>(Unsigned(2));
      case PrimitiveType::Int32:
        return I32();
      case PrimitiveType::Int64:
        return static_cast<std::int64_t>(Unsigned(8));
      case PrimitiveType::SByte:
        return static_cast<std::int8_t>(U8());
      case PrimitiveType::Single:
        return std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4)));
      case PrimitiveType::TimeSpan:
        return TimeSpan{static_cast<std::int64_t>(Unsigned(8))};
      case PrimitiveType::DateTime:
        return DateTime{Unsigned(8)};
      case PrimitiveType::UInt16:
        return static_cast<std::uint16_t>(Unsigned(2));
      case PrimitiveType::UInt32:
        return static_cast<std::uint32_t>(Unsigned(4));
      case PrimitiveType::UInt64:
        return Unsigned(8);
      case PrimitiveType::Null:
      case PrimitiveType::String:
        break;
    }
    // ReadPrimitiveType already refuses these two codes, so this is a backstop. Fail doesn't
    // return, which is why no value is needed after it.
    Fail("primitive type " + std::to_string(int(type)) + " cannot hold a value");
  }

  // Checks the code before the cast, so ReadPrimitive and MinEncodedSize get a type that a value
  // can have.
  PrimitiveType ReadPrimitiveType() {
    std::uint8_t code = U8();
    if (!IsValuePrimitive(code))
      Fail("primitive type " + std::to_string(code) + " is not one a value can have");
    return static_cast<PrimitiveType>(code);
  }

  // Libraries are looked up at once, unlike objects, so a library record has to come before the
  // class that names it. The returned reference stays valid when more libraries are added, because
  // unordered_map doesn't move its elements.
  const std::string& LibraryName(std::int32_t id) {
    auto library = _libraries.find(id);
    if (library == _libraries.end()) Fail("library " + std::to_string(id) + " is not defined before its use");
    return library->second;
  }

  BinaryType ReadBinaryType() {
    std::uint8_t code = U8();
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      Fail("member type " + std::to_string(code) + " is unknown");
    return static_cast<BinaryType>(code);
  }

  // Reads what follows a kind in the stream. The other kinds have nothing there, and consuming a
  // byte for them would shift everything after it.
  MemberType ReadAdditionalInfo(BinaryType kind) {
    MemberType type;
    type.kind = kind;
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        type.className = LengthPrefixedString();
        break;
      case BinaryType::Class:
        type.className = LengthPrefixedString();
        type.library = LibraryName(I32());
        break;
      default:
        break;
    }
    return type;
  }

  // --- records ---

  // Names the record being read in messages, and restores the outer record's name when done.
  class RecordScope {
   public:
    // Saves the outer name and start in the initializers, which run before the body overwrites
    // them.
    RecordScope(Parser& parser, RecordType type, std::size_t start)
        : _parser(parser), _name(parser._record), _start(parser._recordStart) {
      parser._record = RecordName(type);
      parser._recordStart = start;
    }
    ~RecordScope() {
      _parser._record = _name;
      _parser._recordStart = _start;
    }

   private:
    Parser& _parser;
    std::string_view _name;
    std::size_t _start;
  };

  // Reads the one record that has to come first. The first byte is checked before a scope is
  // opened, so that message names no record.
  std::int32_t ReadHeader() {
    if (_bytes.empty()) Fail("the stream is empty");
    if (_bytes[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a serialization header (first byte " + std::to_string(_bytes[0]) +
           ")");
    }
    RecordScope scope(*this, RecordType::SerializedStreamHeader, 0);
    _pos = 1;
    // Remembered for Run, which can't tell until the end whether the root exists.
    _rootOffset = _pos;
    std::int32_t rootId = I32();
    I32();  // header id: only remoting gives it a meaning
    std::int32_t major = I32();
    std::int32_t minor = I32();
    if (major != 1 || minor != 0) {
      Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
    return rootId;
  }

  // Library ids live in a map of their own, so a library and an object may share a number. A
  // second definition is refused, since classes read earlier have already taken the first name.
  void ReadLibrary() {
    std::int32_t id = I32();
    std::string name = LengthPrefixedString();
    if (name.empty()) Fail("a library without a name");
    if (!_libraries.emplace(id, std::move(name)).second)
      Fail("library " + std::to_string(id) + " is defined twice");
  }

  // Strings, class objects and arrays share one id space. The object limit is checked before
  // inserting, so the map never grows past it.
  void Register(std::int32_t id, Node node) {
    if (id == 0) Fail("object id 0 is not allowed");
    if (_nodes.size() >= _limits.maxObjects)
      Fail("the stream holds more than " + std::to_string(_limits.maxObjects) + " objects");
    if (!_nodes.emplace(id, node).second) Fail("object id " + std::to_string(id) + " is used twice");
  }

  // Reads one record and says what it stands for. The loop is there for library records, which may
  // precede a value even within an object and yield none themselves. `depth` counts the levels
  // below the top-level object: with a limit of 2, an object may hold an object that holds
  // another, and a fourth level fails.
  Item ReadRecord(Position position, int depth) {
    for (;;) {
      const std::size_t start = _pos;
      if (Remaining() == 0) {
        Fail(position == Position::TopLevel ? "the stream ends before its end-of-stream record"
                                            : "the stream ends where a value record should start");
      }
      const std::uint8_t code = U8();
      if (!IsKnownRecord(code)) Fail("record type " + std::to_string(code) + " is unknown");
      const auto type = static_cast<RecordType>(code);
      // Opened anew on each turn of the loop, so a library record's name is gone before the next
      // record is read.
      RecordScope scope(*this, type, start);
      const bool nested = position != Position::TopLevel;
      // Checked before the record's content is read, as this bounds the recursion through
      // ReadClass and ReadArray. Strings, nulls, references and primitives don't recurse and are
      // let through at any depth.
      if (nested && depth >= _limits.maxNestingDepth) {
        switch (type) {
          case RecordType::ClassWithId:
          case RecordType::SystemClassWithMembers:
          case RecordType::ClassWithMembers:
          case RecordType::SystemClassWithMembersAndTypes:
          case RecordType::ClassWithMembersAndTypes:
          case RecordType::BinaryArray:
          case RecordType::ArraySinglePrimitive:
          case RecordType::ArraySingleObject:
          case RecordType::ArraySingleString:
            Fail("objects nest more than " + std::to_string(_limits.maxNestingDepth) + " deep");
          default:
            break;
        }
      }
      Item item;
      switch (type) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          ClassObject& object = ReadClass(type, depth + (nested ? 1 : 0));
          // Provisional: an object written inline counts as a value until Resolve finds a
          // reference to it.
          object.SetValueType(nested);
          item.value = Value::Of(object);
          return item;
        }
        case RecordType::BinaryObjectString: {
          std::int32_t id = I32();
          // The text comes first because registering needs the address of the finished string.
          item.value = _document.NewString(LengthPrefixedString());
          Register(id, item.value.String());
          return item;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          item.value = Value::Of(ReadArray(type, depth + (nested ? 1 : 0)));
          return item;
        case RecordType::MessageEnd:
          if (nested) Fail("the stream ends inside an object");
          item.end = true;
          return item;
        default:
          break;
      }
      // The records handled below are bare values, references or nulls, which need a member or
      // element to go into.
      if (!nested) Fail("a " + std::string(RecordName(type)) + " record cannot stand outside an object");
      switch (type) {
        case RecordType::MemberPrimitiveTyped:
          item.value = ReadPrimitive(ReadPrimitiveType());
          return item;
        case RecordType::MemberReference:
          // Not looked up here, since the target may not have been read yet. The caller knows the
          // slot and records the fixup.
          item.reference = I32();
          item.offset = start;
          return item;
        case RecordType::ObjectNull:
          return item;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (position != Position::Element) Fail("a run of nulls can only stand in an array");
          // The two records differ in the width of their count: four bytes or one.
          std::int32_t run = type == RecordType::ObjectNullMultiple ? I32() : U8();
          // Zero has to be refused too: a `nullRun` of 0 would make ReadArray take the item for a
          // single null and add one element.
          if (run <= 0) Fail("a run of " + std::to_string(run) + " nulls");
          item.nullRun = static_cast<std::uint32_t>(run);
          return item;
        }
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
          Fail("remoting call records are not supported");
        default:
          Fail("a second serialization header");
      }
    }
  }

  // Reads the id, then a layout or the id of an earlier one, then one value for each member in
  // layout order. A ClassWithId record has no names or types, so its values can't be told apart
  // without the earlier layout.
  ClassObject& ReadClass(RecordType type, int depth) {
    const std::int32_t id = I32();
    const Metadata* metadata = nullptr;
    Metadata read;
    if (type == RecordType::ClassWithId) {
      std::int32_t metadataId = I32();
      auto known = _metadata.find(metadataId);
      if (known == _metadata.end()) {
        Fail("it reuses the layout of object " + std::to_string(metadataId) +
             ", which no earlier class record defines");
      }
      metadata = &known->second;
    } else {
      read.className = LengthPrefixedString();
      if (read.className.empty()) Fail("a class without a name");
      std::int32_t count = Count("the member count");
      // A name takes at least its length byte, so more members than bytes left can't be real. This
      // keeps the reservation below in proportion to the stream.
      if (static_cast<std::size_t>(count) > Remaining())
        Fail("its " + std::to_string(count) + " members cannot fit the bytes left");
      read.names.reserve(count);
      for (std::int32_t i = 0; i < count; ++i) read.names.push_back(LengthPrefixedString());
      read.typed =
          type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
      if (read.typed) {
        std::vector<BinaryType> kinds;
        kinds.reserve(count);
        // The stream lists the kinds of all members first and their extra information afterwards,
        // hence two loops that can't be merged.
        for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
        read.types.reserve(count);
        for (BinaryType kind : kinds) read.types.push_back(ReadAdditionalInfo(kind));
      } else {
        // Without declared types a member is treated as Object, so that its value is read as a
        // full record.
        read.types.assign(count, MemberType::Object());
      }
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        read.library = LibraryName(I32());
      }
      Charge(sizeof(Metadata) + read.names.size() * (sizeof(std::string) + sizeof(MemberType)));
      // Never replace a layout: an object still being read may be using it.
      auto [entry, added] = _metadata.emplace(id, std::move(read));
      if (!added) Fail("object id " + std::to_string(id) + " is used twice");
      // The layout is stored before the member values are read, so an object nested in this one
      // can already reuse it. The pointer survives further insertions, as unordered_map keeps its
      // elements in place.
      metadata = &entry->second;
    }

    const std::size_t count = metadata->names.size();
    // A member value takes at least one byte, even a null, and runs of nulls aren't allowed here.
    // The check is needed again because a reused layout says nothing about the bytes left at this
    // point.
    if (count > Remaining())
      Fail("its " + std::to_string(count) + " member values cannot fit the bytes left");
    Charge(sizeof(ClassObject) + metadata->className.size() + metadata->library.size() +
           count * sizeof(Member));
    ClassObject& object = _document.NewObject(metadata->className, metadata->library);
    // Registered before its members, so a nested record that claims the same id is refused. The
    // map and the fixups keep this address, so the document must not move its objects while more
    // are added.
    Register(id, &object);
    object.Members().reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const MemberType& memberType = metadata->types[i];
      // Charged for each object, not once for each layout: a short ClassWithId record brings the
      // names and types of its members along again.
      Charge(metadata->names[i].size() + memberType.className.size() + memberType.library.size());
      // A declared primitive is stored as bare bytes without a record code; passing it to
      // ReadRecord would take its first byte for a record type.
      if (memberType.kind == BinaryType::Primitive) {
        object.Add(metadata->names[i], memberType, ReadPrimitive(memberType.primitive));
        continue;
      }
      Item item = ReadRecord(Position::Member, depth);
      object.Add(metadata->names[i], memberType, std::move(item.value));
      // Each turn adds exactly one member, so `i` is also the index Resolve will find it at.
      if (item.reference) _fixups.push_back({&object, nullptr, i, *item.reference, item.offset});
    }
    return object;
  }

  // Limits the elements of all arrays together, where the checks in ReadArray look at one array at
  // a time; many moderate arrays could otherwise add up.
  void ChargeElements(std::size_t count) {
    _elements += count;
    if (_elements > _limits.maxArrayElements) {
      Fail("arrays hold more than " + std::to_string(_limits.maxArrayElements) + " elements in all");
    }
    Charge(count * sizeof(Value));
  }

  // Reads the shape and element type, which only BinaryArray spells out in full, then registers
  // the array and fills it until it holds `count` elements.
  ArrayObject& ReadArray(RecordType type, int depth) {
    const std::int32_t id = I32();
    ArrayObject* array = nullptr;
    std::size_t count = 0;
    if (type == RecordType::BinaryArray) {
      std::uint8_t shapeCode = U8();
      if (shapeCode > static_cast<std::uint8_t>(ArrayShape::RectangularOffset))
        Fail("array shape " + std::to_string(shapeCode) + " is unknown");
      const auto shape = static_cast<ArrayShape>(shapeCode);
      std::int32_t rank = I32();
      // These shapes have a single length even when their elements are arrays, so any other rank
      // contradicts them.
      const bool oneDimension = shape == ArrayShape::Single || shape == ArrayShape::Jagged ||
                                shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset;
      if (rank < 1 || rank > kMaxRank || (oneDimension && rank != 1))
        Fail("rank " + std::to_string(rank) + " does not fit the array's shape");
      std::vector<std::int32_t> lengths;
      std::uint64_t product = 1;
      for (std::int32_t i = 0; i < rank; ++i) {
        lengths.push_back(Count("an array length"));
        // Lengths 2, 3 and 4 give 24 elements. Checking after each factor stops the product from
        // growing before the next multiplication; a length of 0 leaves the array empty.
        product *= static_cast<std::uint64_t>(lengths.back());
        if (product > _limits.maxArrayElements)
          Fail("an array of more than " + std::to_string(_limits.maxArrayElements) + " elements");
      }
      std::vector<std::int32_t> lowerBounds;
      if (shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
          shape == ArrayShape::RectangularOffset) {
        // Kept as read, negative ones included; they shift the indices and don't change the
        // element count.
        for (std::int32_t i = 0; i < rank; ++i) lowerBounds.push_back(I32());
      }
      MemberType elementType = ReadAdditionalInfo(ReadBinaryType());
      count = static_cast<std::size_t>(product);
      // A one-dimensional array gets no lengths, as its element list already tells its size.
      array = oneDimension ? &_document.NewArray(std::move(elementType), shape, {}, std::move(lowerBounds))
                           : &_document.NewArray(std::move(elementType), shape, std::move(lengths),
                                                 std::move(lowerBounds));
    } else {
      // The count precedes the primitive type in the stream, so it has to be read before
      // `elementType` is built.
      count = static_cast<std::size_t>(Count("the array length"));
      MemberType elementType = type == RecordType::ArraySingleString ? MemberType::String()
                               : type == RecordType::ArraySingleObject
                                   ? MemberType::Object()
                                   : MemberType::Primitive(ReadPrimitiveType());
      if (count > _limits.maxArrayElements)
        Fail("an array of more than " + std::to_string(_limits.maxArrayElements) + " elements");
      array = &_document.NewArray(std::move(elementType));
    }
    Register(id, array);
    const MemberType& elementType = array->ElementType();
    // Primitive elements stand back to back without record codes. The bound divides the bytes left
    // instead of multiplying the count, which can't overflow: with 10 bytes left, 10 / 4 = 2, so
    // three Int32 values are refused.
    if (elementType.kind == BinaryType::Primitive) {
      // Checked before allocating: a length prefix alone must not buy memory the bytes cannot fill.
      if (count > Remaining() / MinEncodedSize(elementType.primitive)) {
        Fail("an array of " + std::to_string(count) + " " + std::string(Name(elementType.primitive)) +
             " values cannot fit the bytes left");
      }
      ChargeElements(count);
      array->Elements().reserve(count);
      for (std::size_t i = 0; i < count; ++i) array->Add(ReadPrimitive(elementType.primitive));
      return *array;
    }
    // The bytes left are no bound here, because one short record can stand for a long run of
    // nulls. The element and memory limits have to hold before the reservation.
    ChargeElements(count);
    array->Elements().reserve(count);
    // Counts the elements held, not the records read, since a run of nulls adds several at once.
    while (array->Size() < count) {
      Item item = ReadRecord(Position::Element, depth);
      if (item.nullRun > 0) {
        // Size is below `count` inside the loop, so the unsigned subtraction can't wrap. With 3
        // places left, a run of 4 fails and a run of 3 completes the array.
        if (item.nullRun > count - array->Size()) {
          Fail("a run of " + std::to_string(item.nullRun) + " nulls overruns the array's " +
               std::to_string(count - array->Size()) + " remaining elements");
        }
        array->Elements().resize(array->Size() + item.nullRun);
        continue;
      }
      // Takes the index before the placeholder is added; afterwards Size would point one past it.
      if (item.reference) _fixups.push_back({nullptr, array, array->Size(), *item.reference, item.offset});
      array->Add(std::move(item.value));
    }
    return *array;
  }

  // --- graph ---

  static Value ToValue(const Node& node) {
    if (auto* text = std::get_if<const std::string*>(&node)) return Value::OfString(**text);
    if (auto* object = std::get_if<ClassObject*>(&node)) return Value::Of(**object);
    return Value::Of(*std::get<ArrayObject*>(node));
  }

  // Fills the noted slots once every id is known, so forward references and references to an
  // enclosing object work alike. Slots are found by owner and index.
  void Resolve() {
    for (const Fixup& fixup : _fixups) {
      auto target = _nodes.find(fixup.id);
      if (target == _nodes.end()) {
        throw FormatError(fixup.offset, "a MemberReference names object " + std::to_string(fixup.id) +
                                            ", which the stream never defines");
      }
      Value& slot =
          fixup.object ? fixup.object->Members()[fixup.index].value : fixup.array->Elements()[fixup.index];
      slot = ToValue(target->second);
      // An object named from elsewhere has an identity: writing it inline at every use would copy
      // it, and a few levels of such sharing would multiply the copies.
      if (auto* object = std::get_if<ClassObject*>(&target->second)) (*object)->SetValueType(false);
    }
  }

  // Walks the graph depth first with a stack of its own, because references can form chains far
  // longer than the nesting limit and recursion would grow with them. Meeting an Open object means
  // a cycle; meeting a Done one is mere sharing. If 1 holds 2 and 3, and 2 also holds 3, the
  // second visit to 3 is skipped.
  void CheckCycles() {
    // An object not met yet reads as 0, the value the map creates on first access.
    enum : std::uint8_t { Open = 1, Done = 2 };
    std::unordered_map<const void*, std::uint8_t> state;
    struct Frame {
      const std::vector<Member>* members;
      const std::vector<Value>* elements;
      std::size_t next;
      std::int32_t id;
    };
    // The reverse of `_nodes`, so that the error can name an object by its id.
    std::unordered_map<const void*, std::int32_t> ids;
    for (const auto& [id, node] : _nodes) {
      if (auto* object = std::get_if<ClassObject*>(&node)) ids[*object] = id;
      if (auto* array = std::get_if<ArrayObject*>(&node)) ids[*array] = id;
    }
    auto frameOf = [&](const void* key, const ClassObject* object, const ArrayObject* array) {
      return Frame{object ? &object->Members() : nullptr, array ? &array->Elements() : nullptr, 0, ids[key]};
    };
    std::vector<Frame> stack;
    // Runs in parallel with `stack`: its last entry is the object whose frame is on top, and both
    // must be pushed and popped together.
    std::vector<const void*> keys;
    for (const auto& [id, node] : _nodes) {
      const ClassObject* object =
          std::holds_alternative<ClassObject*>(node) ? std::get<ClassObject*>(node) : nullptr;
      const ArrayObject* array =
          std::holds_alternative<ArrayObject*>(node) ? std::get<ArrayObject*>(node) : nullptr;
      const void* start = object ? static_cast<const void*>(object) : array;
      // Strings have no members and so give no start. Starting from every node covers objects the
      // root doesn't reach.
      if (!start || state[start] == Done) continue;
      state[start] = Open;
      stack.push_back(frameOf(start, object, array));
      keys.push_back(start);
      while (!stack.empty()) {
        Frame& frame = stack.back();
        const std::size_t size = frame.members ? frame.members->size() : frame.elements->size();
        if (frame.next == size) {
          state[keys.back()] = Done;
          stack.pop_back();
          keys.pop_back();
          continue;
        }
        const Value& child =
            frame.members ? (*frame.members)[frame.next].value : (*frame.elements)[frame.next];
        // Advanced before the child is pushed, for two reasons: the walk resumes at the next
        // child, and push_back may invalidate `frame`.
        ++frame.next;
        const ClassObject* childObject = child.Object();
        const ArrayObject* childArray = child.Array();
        const void* key = childObject ? static_cast<const void*>(childObject) : childArray;
        // Nulls, strings and primitives lead nowhere further.
        if (!key) continue;
        std::uint8_t& seen = state[key];
        if (seen == Open) {
          throw FormatError("object " + std::to_string(ids[key]) + " reaches itself through its own members");
        }
        if (seen == Done) continue;
        // Marked before the frame goes on the stack, so a child that points straight back is
        // recognised.
        seen = Open;
        stack.push_back(frameOf(key, childObject, childArray));
        keys.push_back(key);
      }
    }
  }

  std::span<const std::uint8_t> _bytes;
  const ReadLimits& _limits;
  std::size_t _pos = 0;
  std::size_t _rootOffset = 0;
  std::string_view _record;
  std::size_t _recordStart = 0;
  // Bytes charged so far, an estimate from sizes and text lengths.
  std::size_t _held = 0;
  std::size_t _elements = 0;
  Document _document;
  std::unordered_map<std::int32_t, std::string> _libraries;
  std::unordered_map<std::int32_t, Node> _nodes;
  // Keyed by the id of the object that first spelled out the layout; ClassWithId records name that
  // id.
  std::unordered_map<std::int32_t, Metadata> _metadata;
  std::vector<Fixup> _fixups;
};

}  // namespace

// Uses a fresh Parser for each call, so ids, layouts and totals never carry over from one stream
// to the next.
Document Reader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  return Parser(bytes, limits).Run();
}

}  // namespace bw::nrbf
