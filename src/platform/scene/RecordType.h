#pragma once

#include <string>

#include "platform/scene/FieldInfo.h"
#include "platform/scene/TypeName.h"

namespace bw {

/// The fields of a small settings record (a level's limits, say) that scenes give either in
/// place, `{"MaxTries": 3}`, or as a path to a JSON asset, `"assets/settings/14.json"`. The
/// record declares them once:
///
///     struct LevelSettings {
///       int MaxTries = 2;
///       float MaxDuration = 60;
///       static void Describe(RecordType<LevelSettings>& t) {
///         t.Field("MaxTries", &LevelSettings::MaxTries).Field("MaxDuration", &LevelSettings::MaxDuration);
///       }
///     };
///
/// A record is a value: it must be default-constructible and copyable. Fields the file leaves
/// out keep the record's defaults.
template <typename R>
class RecordType {
 public:
  template <typename V, typename C>
  RecordType& Field(std::string name, V C::*member) {
    _fields.Add(MakeField<R>(std::move(name), member));
    return *this;
  }
  const FieldList& Fields() const { return _fields; }

  /// The record's fields, described on first use.
  static const RecordType& Get() requires requires(RecordType<R>& t) { R::Describe(t); }
  {
    static const RecordType type = [] {
      RecordType described;
      R::Describe(described);
      return described;
    }();
    return type;
  }

 private:
  FieldList _fields;
};

template <typename R>
concept DescribedRecord = requires(RecordType<R>& type) {
  R::Describe(type);
};

template <DescribedRecord R>
struct FieldTraits<R> {
  static void Read(const Json& value, R& out, const FieldReader& at) {
    if (value.is_string()) {
      FieldReader::Asset asset = at.OpenAsset(value.get_ref<const std::string&>());
      ReadObject(asset.json, out, asset.reader);
      return;
    }
    ReadObject(value, out, at);
  }
  static void Copy(const R& from, R& to, const CopyRemap& remap) {
    to = from;
    for (const FieldInfo& field : RecordType<R>::Get().Fields().All()) field.copy(&from, &to, remap);
  }

 private:
  static void ReadObject(const Json& value, R& out, const FieldReader& at) {
    if (!value.is_object())
      at.Expected("a record {\"Field\": value, ...} or a path \"assets/....json\"", value);
    const FieldList& fields = RecordType<R>::Get().Fields();
    R record{};
    for (const auto& [key, item] : value.items()) {
      const FieldInfo* field = fields.Find(key);
      FieldReader fieldAt = at.At(key);
      if (!field) {
        fieldAt.Fail("unknown field " + key + " of " + ReadableTypeName(typeid(R)) + " (it has " +
                     fields.Names() + ")");
      }
      field->read(&record, item, fieldAt);
    }
    out = std::move(record);
  }
};

}  // namespace bw
