/*
 * Turns a graph of values into the bytes of one MS-NRBF stream. Emitter::Run writes the header and
 * the root, then works through a queue: when a record refers to an object or array not met before,
 * IdOf numbers it and queues it, and the loop runs until the queue is empty. Objects, strings and
 * libraries draw their ids from one counter. An Emitter serves a single Run, because its id tables
 * and output buffer belong to one stream. A value that fails a check throws midway, and the bytes
 * written so far are dropped with the Emitter.
 */
#include "platform/storage/nrbf/Writer.h"

#include <bit>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/storage/nrbf/RecordType.h"

namespace bw::nrbf {
namespace {

class Emitter {
 public:
  std::vector<std::uint8_t> Run(const Value& root) {
    if (root.IsNull() || root.Primitive())
      throw std::invalid_argument("nrbf: the root must be a string, object or array");
    // The header names the root by id, so the id is taken before anything is written. The counter
    // starts at 1, which makes the root's id 1.
    const std::int32_t rootId = IdOf(root);
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    if (const std::string* text = root.String()) {
      Byte(RecordType::BinaryObjectString);
      Int32(rootId);
      LengthPrefixed(*text);
    } else {
      _pending.pop_front();  // IdOf scheduled the root; it is written right here instead
      WriteTopLevel(root, rootId);
    }
    while (!_pending.empty()) {
      // Copied out before the pop, since the pop destroys the queue's entry and WriteTopLevel may
      // append new ones.
      auto [value, id] = _pending.front();
      _pending.pop_front();
      WriteTopLevel(value, id);
    }
    Byte(RecordType::MessageEnd);
    return std::move(_out);
  }

 private:
  // --- bytes ---

  void Byte(RecordType type) { _out.push_back(static_cast<std::uint8_t>(type)); }
  void Byte(std::uint8_t value) { _out.push_back(value); }

  // Writes the low `size` bytes, least significant first, whatever the machine's own byte order:
  // 0x01020304 with size 4 becomes 04 03 02 01.
  void Unsigned(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) _out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }

  void LengthPrefixed(std::string_view text) {
    if (text.size() > 0x7FFFFFFF) throw std::invalid_argument("nrbf: a string longer than 2 GiB");
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits of the length per byte, lowest group first, with the top bit set while more
    // follow: 300 becomes AC 02. The loop tests at its end so that an empty string still writes
    // its single 0 byte.
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length != 0) byte |= 0x80;
      _out.push_back(byte);
    } while (length != 0);
    _out.insert(_out.end(), text.begin(), text.end());
  }

  void CharUtf8(char32_t code) {
    // A Char is written as one UTF-8 sequence without a length. The limit of 0xFFFF means three
    // bytes always suffice; 0x20AC, for example, becomes E2 82 AC.
    if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      throw std::invalid_argument("nrbf: a Char must be a 16-bit non-surrogate code point");
    }
    if (code < 0x80) {
      Byte(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      Byte(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
      Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
      Byte(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
      Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
  }

  void Primitive(const PrimitiveValue& value) {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) {
            Byte(std::uint8_t(v ? 1 : 0));
          } else if constexpr (std::is_same_v<T, Char>) {
            CharUtf8(v.code);
          } else if constexpr (std::is_same_v<T, Decimal>) {
            LengthPrefixed(v.text);
          } else if constexpr (std::is_same_v<T, TimeSpan>) {
            Unsigned(static_cast<std::uint64_t>(v.ticks), 8);
          } else if constexpr (std::is_same_v<T, DateTime>) {
            Unsigned(v.raw, 8);
          } else if constexpr (std::is_same_v<T, double>) {
            Unsigned(std::bit_cast<std::uint64_t>(v), 8);
          } else if constexpr (std::is_same_v<T, float>) {
            Unsigned(std::bit_cast<std::uint32_t>(v), 4);
          } else {
            // Only integer types get here. The branches above must take out bool, the
            // floating-point types and the structs, for which std::make_unsigned_t does not
            // compile.
            Unsigned(static_cast<std::make_unsigned_t<T>>(v), sizeof(T));
          }
        },
        value);
  }

  // The bytes written here carry no type tag, because the class layout or array header has already
  // declared the type. A value of another type, or a null, would shift everything a reader decodes
  // after it, so it is refused.
  void PrimitiveOfType(const Value& value, PrimitiveType type, std::string_view where) {
    const PrimitiveValue* primitive = value.Primitive();
    if (!primitive || TypeOf(*primitive) != type) {
      throw std::invalid_argument("nrbf: " + std::string(where) + " is declared " + std::string(Name(type)) +
                                  " but holds " + value.Describe());
    }
    Primitive(*primitive);
  }

  // --- ids and libraries ---

  static const void* KeyOf(const Value& value) {
    if (const std::string* text = value.String()) return text;
    if (const ClassObject* object = value.Object()) return object;
    return value.Array();
  }

  // The id of a string, object or array, scheduling an object or array to be written later when
  // it is new. Strings are written where first met instead, as the runtime does.
  std::int32_t IdOf(const Value& value) {
    const void* key = KeyOf(value);
    auto known = _ids.find(key);
    if (known != _ids.end()) return known->second;
    const std::int32_t id = _nextId++;
    // Registered before the object itself is written, so an object that leads back to itself finds
    // its id here and the queue still runs dry.
    _ids.emplace(key, id);
    if (!value.String()) _pending.emplace_back(value, id);
    return id;
  }

  // Writes a BinaryLibrary record the first time a name is seen, so it may only be called between
  // records, never after a class or array record has been begun.
  std::int32_t LibraryId(const std::string& library) {
    auto known = _libraries.find(library);
    if (known != _libraries.end()) return known->second;
    const std::int32_t id = _nextId++;
    _libraries.emplace(library, id);
    Byte(RecordType::BinaryLibrary);
    Int32(id);
    LengthPrefixed(library);
    return id;
  }

  void DeclareLibraries(const MemberType& type) {
    if (type.kind == BinaryType::Class) {
      if (type.library.empty())
        throw std::invalid_argument("nrbf: class type " + type.className + " without a library");
      LibraryId(type.library);
    }
  }

  void AdditionalInfo(const MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        LengthPrefixed(type.className);
        break;
      case BinaryType::Class:
        LengthPrefixed(type.className);
        // Relies on DeclareLibraries having run for this type before the enclosing record was
        // begun; otherwise at() throws.
        Int32(_libraries.at(type.library));
        break;
      default:
        break;
    }
  }

  // --- records ---

  void WriteTopLevel(const Value& value, std::int32_t id) {
    if (const ClassObject* object = value.Object()) {
      WriteClass(*object, id);
    } else {
      WriteArray(*value.Array(), id);
    }
  }

  void WriteClass(const ClassObject& object, std::int32_t id) {
    // The libraries of all member types come first, since their records cannot stand in the middle
    // of the class record that follows.
    for (const Member& member : object.Members()) {
      DeclareLibraries(member.type);
      if (member.type.kind == BinaryType::Primitive &&
          !IsValuePrimitive(static_cast<std::uint8_t>(member.type.primitive))) {
        throw std::invalid_argument("nrbf: member " + member.name + " has no value primitive type");
      }
    }
    const std::int32_t libraryId = object.IsSystemClass() ? 0 : LibraryId(object.Library());

    // The key holds all that a layout record would state. The NUL separators keep neighbouring
    // names apart, so that "ab" and "c" do not give the same key as "a" and "bc".
    std::string layout = object.ClassName() + '\0' + object.Library();
    for (const Member& member : object.Members()) {
      layout += '\0' + member.name + '\0' + char(member.type.kind) + char(member.type.primitive) +
                member.type.className + '\0' + member.type.library;
    }
    auto known = _layouts.find(layout);
    if (known != _layouts.end()) {
      // An earlier object with the same layout stands in for the names and types: only this
      // object's id and that object's id are written before the values.
      Byte(RecordType::ClassWithId);
      Int32(id);
      Int32(known->second);
    } else {
      _layouts.emplace(std::move(layout), id);
      Byte(object.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      LengthPrefixed(object.ClassName());
      Int32(static_cast<std::int32_t>(object.Members().size()));
      // Three passes, because the format groups these: all names, then all kinds, then the extra
      // type details.
      for (const Member& member : object.Members()) LengthPrefixed(member.name);
      for (const Member& member : object.Members()) Byte(static_cast<std::uint8_t>(member.type.kind));
      for (const Member& member : object.Members()) AdditionalInfo(member.type);
      if (!object.IsSystemClass()) Int32(libraryId);
    }
    for (const Member& member : object.Members()) {
      // A primitive member is bare bytes; any other kind of member is a record of its own, which
      // states what it holds.
      if (member.type.kind == BinaryType::Primitive) {
        PrimitiveOfType(member.value, member.type.primitive,
                        "member " + member.name + " of " + object.ClassName());
      } else {
        WriteValueRecord(member.value);
      }
    }
  }

  void WriteValueRecord(const Value& value) {
    if (value.IsNull()) {
      Byte(RecordType::ObjectNull);
    } else if (const PrimitiveValue* primitive = value.Primitive()) {
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(static_cast<std::uint8_t>(TypeOf(*primitive)));
      Primitive(*primitive);
    } else if (const std::string* text = value.String()) {
      // Must be asked before IdOf, which registers the string and would make a first meeting look
      // like a repeat.
      if (_ids.contains(text)) {
        Byte(RecordType::MemberReference);
        Int32(_ids.at(text));
      } else {
        Byte(RecordType::BinaryObjectString);
        Int32(IdOf(value));
        LengthPrefixed(*text);
      }
    } else if (const ClassObject* object = value.Object(); object && object->IsValueType()) {
      // Holds the value-type objects now being written around this one. Meeting one again inside
      // itself would recurse without end.
      if (!_inline.insert(object).second) {
        throw std::invalid_argument("nrbf: value-type object " + object->ClassName() + " contains itself");
      }
      // Value types have no identity of their own; the runtime numbers them below zero.
      WriteClass(*object, -(_nextId++));
      // Taken out again so that the same object may appear in a sibling member, where it is
      // written in full a second time.
      _inline.erase(object);
    } else {
      Byte(RecordType::MemberReference);
      Int32(IdOf(value));
    }
  }

  void WriteArray(const ArrayObject& array, std::int32_t id) {
    const MemberType& type = array.ElementType();
    const std::vector<std::int32_t> lengths = array.Lengths();
    std::uint64_t product = 1;
    // Lengths of 2 and 3 need 6 elements, and a negative length counts as 0. The separate test for
    // no lengths is needed because the product starts at 1 and would match a one-element array.
    for (std::int32_t length : lengths) product *= static_cast<std::uint64_t>(std::max(length, 0));
    if (lengths.empty() || product != array.Size()) {
      throw std::invalid_argument("nrbf: an array's lengths do not match its " +
                                  std::to_string(array.Size()) + " elements");
    }
    const bool offset = array.Shape() == ArrayShape::SingleOffset ||
                        array.Shape() == ArrayShape::JaggedOffset ||
                        array.Shape() == ArrayShape::RectangularOffset;
    if (offset && array.LowerBounds().size() != lengths.size()) {
      throw std::invalid_argument("nrbf: an offset array needs one lower bound per dimension");
    }
    // The short array records have no room for a shape, bounds or a class name, so everything else
    // goes out as a BinaryArray.
    const bool single = array.Shape() == ArrayShape::Single;
    if (single && type.kind == BinaryType::Primitive) {
      Byte(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(static_cast<std::int32_t>(array.Size()));
      Byte(static_cast<std::uint8_t>(type.primitive));
    } else if (single && (type.kind == BinaryType::String || type.kind == BinaryType::Object)) {
      Byte(type.kind == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      Int32(id);
      Int32(static_cast<std::int32_t>(array.Size()));
    } else {
      // Has to precede the record's first byte, as it may write library records.
      DeclareLibraries(type);
      Byte(RecordType::BinaryArray);
      Int32(id);
      Byte(static_cast<std::uint8_t>(array.Shape()));
      Int32(static_cast<std::int32_t>(lengths.size()));
      for (std::int32_t length : lengths) Int32(length);
      if (offset) {
        for (std::int32_t bound : array.LowerBounds()) Int32(bound);
      }
      Byte(static_cast<std::uint8_t>(type.kind));
      AdditionalInfo(type);
    }
    if (type.kind == BinaryType::Primitive) {
      for (const Value& element : array.Elements())
        PrimitiveOfType(element, type.primitive, "an array element");
      return;
    }
    // Counts nulls not yet written. Three nulls before an object become one ObjectNullMultiple256
    // with count 3; 255 is the most its single byte can hold, so 256 or more take the form with a
    // four-byte count.
    std::size_t nulls = 0;
    auto flushNulls = [&] {
      if (nulls == 1) {
        Byte(RecordType::ObjectNull);
      } else if (nulls > 1 && nulls < 256) {
        Byte(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(nulls));
      } else if (nulls >= 256) {
        Byte(RecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(nulls));
      }
      nulls = 0;
    };
    for (const Value& element : array.Elements()) {
      if (element.IsNull()) {
        ++nulls;
        continue;
      }
      flushNulls();
      WriteValueRecord(element);
    }
    // Writes a run that reaches the end of the array, which no later element would flush.
    flushNulls();
  }

  std::vector<std::uint8_t> _out;
  std::int32_t _nextId = 1;
  std::unordered_map<const void*, std::int32_t> _ids;
  std::map<std::string, std::int32_t> _libraries;
  // From a layout's key to the id of the first object written with it.
  std::unordered_map<std::string, std::int32_t> _layouts;
  std::unordered_set<const ClassObject*> _inline;
  std::deque<std::pair<Value, std::int32_t>> _pending;
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const Document& document) { return Write(document.Root()); }

std::vector<std::uint8_t> Writer::Write(const Value& root) { return Emitter().Run(root); }

}  // namespace bw::nrbf
