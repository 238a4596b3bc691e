/*
 * Turns members of one JSON object into C++ values, refusing a value of the wrong kind or range
 * instead of bending it. A Read() first asks Has(), then converts through AsFloat, AsInt or a kind
 * test, and writes the target only after the conversion has succeeded; a present but unfit value
 * goes to WrongKind, which logs it under the context. Child() steps into a nested object and
 * lengthens that context, so a message names the whole way down.
 */
#include "platform/scene_fields.h"

#include <cmath>
#include <limits>

#include "platform/log.h"

namespace {
const nlohmann::ordered_json& Null() {
    static const nlohmann::ordered_json null;
    return null;
}

}  // namespace

// A number that a float holds: 1e300 would become infinity and spread through every sum it enters.
bool SceneFields::AsFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested while the value is still a double: 1e39 is finite there but above the
    // float maximum of about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// A whole number that an int holds (1 and 1.0 alike); 3000000000 or 1e300 are no int at all.
bool SceneFields::AsInt(const Json& v, int& out) {
    // Unsigned values come first because is_number_integer() is true for them as well:
    // 18446744073709551615 read as long long would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(v.get<unsigned long long>());
        return true;
    }
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // The range test must precede the cast, since converting an out-of-range double to int is
    // undefined. 2.5 fails against its floor of 2, while -3.0 passes and gives -3.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

void SceneFields::WrongKind(const char* key, const char* expected) const {
    // at() throws for a missing key, so callers must have checked Has() first.
    const Json& v = json_.at(key);
    // A value is quoted only as far as it helps: a field may hold a whole file's worth.
    std::string shown = v.is_primitive() ? v.dump() : std::string(v.type_name());
    // 61 characters and the three dots make 64 again, the longest text shown.
    if (shown.size() > 64) shown = shown.substr(0, 61) + "...";
    Log::Error(context_ + ": field '" + key + "' should be " + expected + ", got " + shown);
}

bool SceneFields::Read(const char* key, float& out) const {
    if (!Has(key)) return false;
    // The comma operator logs first and then yields false as the returned value.
    if (!AsFloat(json_.at(key), out)) return WrongKind(key, "a number"), false;
    return true;
}

bool SceneFields::Read(const char* key, int& out) const {
    if (!Has(key)) return false;
    if (!AsInt(json_.at(key), out)) return WrongKind(key, "an integer"), false;
    return true;
}

bool SceneFields::Read(const char* key, bool& out) const {
    if (!Has(key)) return false;
    const Json& v = json_.at(key);
    if (!v.is_boolean()) return WrongKind(key, "true or false"), false;
    out = v.get<bool>();
    return true;
}

bool SceneFields::Read(const char* key, std::string& out) const {
    if (!Has(key)) return false;
    const Json& v = json_.at(key);
    if (!v.is_string()) return WrongKind(key, "a text"), false;
    out = v.get<std::string>();
    return true;
}

namespace {
template <int N>
bool ReadVector(const nlohmann::ordered_json& v, float (&out)[N]) {
    // The length must match exactly. Numbers before a bad one are already in out when this fails,
    // so callers pass a scratch array and copy it only on success.
    if (!v.is_array() || v.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!SceneFields::AsFloat(v[static_cast<size_t>(i)], out[i])) return false;
    return true;
}
// "#rrggbb" with six hex digits.
bool ParseHexColour(const std::string& text, unsigned& rgb) {
    if (text.size() != 7 || text[0] != '#') return false;
    rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return false;
        // Each digit shifts the earlier ones up by four bits: "#ff8000" ends as 0xff8000, red in
        // the top byte and blue in the lowest.
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    return true;
}
}  // namespace

bool SceneFields::Read(const char* key, Vector2& out) const {
    if (!Has(key)) return false;
    float v[2];
    if (!ReadVector<2>(json_.at(key), v)) return WrongKind(key, "[x, y]"), false;
    out = Vector2(v[0], v[1]);
    return true;
}

bool SceneFields::Read(const char* key, Vector3& out) const {
    if (!Has(key)) return false;
    float v[3];
    if (!ReadVector<3>(json_.at(key), v)) return WrongKind(key, "[x, y, z]"), false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool SceneFields::Read(const char* key, Vector4& out) const {
    if (!Has(key)) return false;
    const Json& j = json_.at(key);
    float v4[4];
    float v3[3];
    // The two array forms differ only in length, so at most one can match; three numbers or a hex
    // text give an opaque colour with alpha 1.
    if (ReadVector<4>(j, v4))
        out = Vector4(v4[0], v4[1], v4[2], v4[3]);
    else if (ReadVector<3>(j, v3))
        out = Vector4(v3[0], v3[1], v3[2], 1.0f);
    else if (unsigned rgb = 0; j.is_string() && ParseHexColour(j.get<std::string>(), rgb)) {
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0.
        out = Vector4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f);
    } else
        return WrongKind(key, "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")"), false;
    return true;
}

SceneFields SceneFields::Child(const char* key) const {
    // A null is no object, so Has() is false for all keys of this child and its reads leave the
    // defaults without logging anything.
    if (!Has(key)) return SceneFields(Null(), context_ + "." + key);
    return SceneFields(json_.at(key), context_ + "." + key);
}
