#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Quoted.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/CopyRemap.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Json.h"

namespace bw {

/// How a field type is read from a file and copied between objects. Each supported type has a
/// specialisation with
///
///     static void Read(const Json& value, T& out, const FieldReader& at);
///
/// which reports bad input through `at` (never by leaving `out` half-set without throwing), and,
/// when plain assignment is not the right copy (references), also
///
///     static void Copy(const T& from, T& to, const CopyRemap& remap);
///
/// Other modules add their own beside the type, for instance in the render module:
///
///     template <>
///     struct FieldTraits<SpriteRef> {
///       static void Read(const Json& value, SpriteRef& out, const FieldReader& at) {
///         if (!value.is_string()) at.Expected("a sprite path \"assets/sprites/....png\"", value);
///         std::filesystem::path file = at.AssetFile(value.get<std::string>());
///         if (!AssetFiles::CanOpen(file)) at.Fail("no sprite " + file.string());
///         out = at.Service<SpriteCache>()->Get(file);
///       }
///     };
template <typename T>
struct FieldTraits {
  static_assert(
      sizeof(T) == 0,
      "this field type cannot be set from files: specialise bw::FieldTraits for it beside the type");
};

template <typename T>
concept CustomFieldCopy = requires(const T& from, T& to, const CopyRemap& remap) {
  FieldTraits<T>::Copy(from, to, remap);
};

/// Copies one field value as a template copy does: through the type's own `Copy` when it has
/// one (references are redirected into the copy), else by assignment.
template <typename T>
void CopyFieldValue(const T& from, T& to, const CopyRemap& remap) {
  if constexpr (CustomFieldCopy<T>) {
    FieldTraits<T>::Copy(from, to, remap);
  } else {
    to = from;
  }
}

template <>
struct FieldTraits<bool> {
  static void Read(const Json& value, bool& out, const FieldReader& at);
};
template <>
struct FieldTraits<int> {
  static void Read(const Json& value, int& out, const FieldReader& at);
};
template <>
struct FieldTraits<float> {
  static void Read(const Json& value, float& out, const FieldReader& at);
};
template <>
struct FieldTraits<double> {
  static void Read(const Json& value, double& out, const FieldReader& at);
};
template <>
struct FieldTraits<std::string> {
  static void Read(const Json& value, std::string& out, const FieldReader& at);
};
/// `[x, y]`.
template <>
struct FieldTraits<Vec2> {
  static void Read(const Json& value, Vec2& out, const FieldReader& at);
};
/// `[x, y, z]`.
template <>
struct FieldTraits<Vec3> {
  static void Read(const Json& value, Vec3& out, const FieldReader& at);
};
/// `[r, g, b]` or `[r, g, b, a]` with channels from 0 to 1, or `"#RRGGBB"` / `"#RRGGBBAA"`.
template <>
struct FieldTraits<Color> {
  static void Read(const Json& value, Color& out, const FieldReader& at);
};

/// An enumeration with an `EnumNames` table, written by value name: `"Spring"`.
template <NamedEnum E>
struct FieldTraits<E> {
  static void Read(const Json& value, E& out, const FieldReader& at) {
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      for (const auto& [entry, name] : EnumNames<E>::kEntries) {
        if (name == text) {
          out = entry;
          return;
        }
      }
    }
    at.Expected("one of " + EnumChoices<E>(), value);
  }
};

/// An object by its path: `"Canvas/PausePanel"`, or null.
template <>
struct FieldTraits<GameObject*> {
  static void Read(const Json& value, GameObject*& out, const FieldReader& at) {
    out = at.ReadObjectReference(value);
  }
  static void Copy(GameObject* const& from, GameObject*& to, const CopyRemap& remap) { to = remap.Map(from); }
};

/// The transform of an object named by its path, or null.
template <>
struct FieldTraits<Transform*> {
  static void Read(const Json& value, Transform*& out, const FieldReader& at) {
    GameObject* object = at.ReadObjectReference(value);
    out = object ? &object->GetTransform() : nullptr;
  }
  static void Copy(Transform* const& from, Transform*& to, const CopyRemap& remap) { to = remap.Map(from); }
};

/// The first component of type `T` on the object named by the path, or null.
template <typename T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<T*> {
  static void Read(const Json& value, T*& out, const FieldReader& at) {
    GameObject* object = at.ReadObjectReference(value);
    if (!object) {
      out = nullptr;
      return;
    }
    T* found = object->GetComponent<T>();
    if (!found) {
      at.Fail(Quoted(value.get<std::string>()) + " has no " + at.ComponentName(typeid(std::remove_cv_t<T>)));
    }
    out = found;
  }
  static void Copy(T* const& from, T*& to, const CopyRemap& remap) { to = remap.Map(from); }
};

/// A JSON list of any supported type. The file gives the whole list.
template <typename X>
struct FieldTraits<std::vector<X>> {
  static void Read(const Json& value, std::vector<X>& out, const FieldReader& at) {
    if (!value.is_array()) at.Expected("a list [...]", value);
    std::vector<X> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      X item{};
      FieldTraits<X>::Read(value[i], item, at.At(std::to_string(i)));
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }
  static void Copy(const std::vector<X>& from, std::vector<X>& to, const CopyRemap& remap) {
    if constexpr (CustomFieldCopy<X>) {
      std::vector<X> items;
      items.reserve(from.size());
      for (const X& source : from) {
        X item{};
        FieldTraits<X>::Copy(source, item, remap);
        items.push_back(std::move(item));
      }
      to = std::move(items);
    } else {
      to = from;
    }
  }
};

}  // namespace bw
