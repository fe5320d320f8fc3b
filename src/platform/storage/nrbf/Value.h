#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "platform/storage/nrbf/Primitive.h"

namespace bw::nrbf {

class ClassObject;
class ArrayObject;

template <typename T, typename Variant = PrimitiveValue>
inline constexpr bool kIsAlternative = false;
template <typename T, typename... Alternatives>
inline constexpr bool kIsAlternative<T, std::variant<Alternatives...>> = (std::is_same_v<T, Alternatives> ||
                                                                          ...);
template <typename T>
concept IsPrimitiveAlternative = kIsAlternative<T>;

/// One member value or array element: null, a primitive, or a reference to a string, an object or
/// an array. Values only point; a Document owns what they point at, and two values pointing at the
/// same string, object or array are written as one record and a reference, as the runtime does.
class Value {
 public:
  /// The null value.
  Value() = default;
  Value(PrimitiveValue primitive) : _content(std::move(primitive)) {}
  /// Exactly one of the primitive alternatives (`Value(std::int32_t{3})`, `Value(true)`); no
  /// conversions, so a pointer never becomes a Boolean and a size never an Int32 by accident.
  template <typename T>
  requires IsPrimitiveAlternative<T> Value(T primitive) : _content(PrimitiveValue(primitive)) {}

  /// `text` must outlive every use of the value; Document::NewString gives such strings.
  static Value OfString(const std::string& text);
  static Value Of(const ClassObject& object);
  static Value Of(const ArrayObject& array);

  bool IsNull() const { return std::holds_alternative<std::monostate>(_content); }
  const PrimitiveValue* Primitive() const { return std::get_if<PrimitiveValue>(&_content); }
  const std::string* String() const;
  const ClassObject* Object() const;
  const ArrayObject* Array() const;

  /// The primitive as T when it holds exactly that alternative.
  template <typename T>
  const T* As() const {
    const PrimitiveValue* primitive = Primitive();
    return primitive ? std::get_if<T>(primitive) : nullptr;
  }

  /// "null", "Int32 7", "string", "object Foo", "array of 3", for messages.
  std::string Describe() const;

  /// The same string, object or array (by identity), or equal primitives, or both null.
  bool SameAs(const Value& other) const { return _content == other._content; }

 private:
  std::variant<std::monostate, PrimitiveValue, const std::string*, const ClassObject*, const ArrayObject*>
      _content;
};

}  // namespace bw::nrbf
