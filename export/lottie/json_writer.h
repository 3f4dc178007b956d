#pragma once
// The streaming JSON writer every Lottie part writes through: RapidJSON's SAX writer, so a
// long movie never stands in memory as a document tree, only as the text written so far.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <initializer_list>
#include <string_view>

namespace vq::exports::lottie {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

inline void Key(JsonWriter& json, std::string_view key) {
  json.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

inline void Array(JsonWriter& json, std::initializer_list<double> values) {
  json.StartArray();
  for (double value : values) json.Double(value);
  json.EndArray();
}

/// A property that never changes: {"a":0,"k":value}.
inline void StaticNumber(JsonWriter& json, std::string_view key, double value) {
  Key(json, key);
  json.StartObject();
  json.Key("a");
  json.Int(0);
  json.Key("k");
  json.Double(value);
  json.EndObject();
}

inline void StaticVector(JsonWriter& json, std::string_view key,
                         std::initializer_list<double> values) {
  Key(json, key);
  json.StartObject();
  json.Key("a");
  json.Int(0);
  json.Key("k");
  Array(json, values);
  json.EndObject();
}

}  // namespace vq::exports::lottie
