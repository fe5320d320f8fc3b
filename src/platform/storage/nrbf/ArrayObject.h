#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/storage/nrbf/MemberType.h"
#include "platform/storage/nrbf/Value.h"

namespace bw::nrbf {

/// The shape of an array, numbered as in the stream. The Offset shapes have lower bounds other than 0.
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// An array: its element type, its shape and its elements in row-major order. A one-dimension array
/// (Single, Jagged) has as many elements as its length; a rectangular one must hold the product of
/// its lengths, which the writer checks.
class ArrayObject {
 public:
  explicit ArrayObject(MemberType elementType);
  ArrayObject(MemberType elementType, ArrayShape shape, std::vector<std::int32_t> lengths,
              std::vector<std::int32_t> lowerBounds);

  const MemberType& ElementType() const { return _elementType; }
  ArrayShape Shape() const { return _shape; }
  bool IsOneDimension() const;
  /// One entry per dimension; a one-dimension array reports its element count.
  std::vector<std::int32_t> Lengths() const;
  /// Empty unless the shape is an Offset one.
  const std::vector<std::int32_t>& LowerBounds() const { return _lowerBounds; }

  const std::vector<Value>& Elements() const { return _elements; }
  std::vector<Value>& Elements() { return _elements; }
  void Add(Value value) { _elements.push_back(std::move(value)); }
  std::size_t Size() const { return _elements.size(); }

 private:
  MemberType _elementType;
  ArrayShape _shape = ArrayShape::Single;
  std::vector<std::int32_t> _lengths;
  std::vector<std::int32_t> _lowerBounds;
  std::vector<Value> _elements;
};

}  // namespace bw::nrbf
