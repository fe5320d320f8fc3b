/*
 * Builds arrays and reports their lengths; the stored lengths count only for the rectangular
 * shapes, since a one-dimension array takes its length from the elements it holds.
 */
#include "platform/storage/nrbf/ArrayObject.h"

namespace bw::nrbf {

ArrayObject::ArrayObject(MemberType elementType) : _elementType(std::move(elementType)) {}

ArrayObject::ArrayObject(MemberType elementType, ArrayShape shape, std::vector<std::int32_t> lengths,
                         std::vector<std::int32_t> lowerBounds)
    : _elementType(std::move(elementType)),
      _shape(shape),
      _lengths(std::move(lengths)),
      _lowerBounds(std::move(lowerBounds)) {}

bool ArrayObject::IsOneDimension() const {
  return _shape == ArrayShape::Single || _shape == ArrayShape::Jagged || _shape == ArrayShape::SingleOffset ||
         _shape == ArrayShape::JaggedOffset;
}

std::vector<std::int32_t> ArrayObject::Lengths() const {
  // Counting the elements keeps the length right after each Add; lengths given to the constructor
  // are ignored for these shapes.
  if (IsOneDimension()) return {static_cast<std::int32_t>(_elements.size())};
  return _lengths;
}

}  // namespace bw::nrbf
