#pragma once
// The scene-supplied fields of one component, as the scene description gives them. Read() leaves the
// target unchanged when the field is absent or of the wrong kind (that is logged), so defaults set in
// the class stay in force.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/math.h"

class SceneFields {
  public:
    using Json = nlohmann::ordered_json;
    SceneFields(const Json& json, std::string context) : json_(json), context_(std::move(context)) {}

    [[nodiscard]] bool Has(const char* key) const { return json_.is_object() && json_.contains(key); }
    bool Read(const char* key, float& out) const;
    bool Read(const char* key, int& out) const;
    bool Read(const char* key, bool& out) const;
    bool Read(const char* key, std::string& out) const;
    bool Read(const char* key, Vector2& out) const;
    bool Read(const char* key, Vector3& out) const;
    bool Read(const char* key, Vector4& out) const;
    [[nodiscard]] SceneFields Child(const char* key) const;
    // One JSON value as a float (finite and in range) or an int (whole and in range); false leaves out alone.
    static bool AsFloat(const Json& value, float& out);
    static bool AsInt(const Json& value, int& out);
    [[nodiscard]] const Json& json() const { return json_; }
    [[nodiscard]] const std::string& context() const { return context_; }

  private:
    void WrongKind(const char* key, const char* expected) const;
    const Json& json_;
    std::string context_;
};
