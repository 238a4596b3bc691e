/*
 * Parses JSON text into a document while refusing repeated member names and excessive nesting. The
 * library's parser reports each token to StrictSax, which runs its checks and passes the token on
 * to the library's own document builder. A handler that returns false stops the parse, and the
 * first fault is kept with its message. Parse then hands back either the finished document or a
 * discarded value with that fault.
 */
#include "platform/json_reader.h"

#include <unordered_set>
#include <vector>

namespace {
using Json = JsonReader::Json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the document as the plain parser does, and stops at the first member name an object already
// holds or at the first container nested too deeply.
class StrictSax {
  public:
    // With false, the document builder does not throw on parse errors; they are reported through
    // return values and fault.
    StrictSax(Json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    // The SAX interface requires this handler, though JSON text has no binary values.
    bool binary(Json::binary_t& v) { return dom_.binary(v); }

    bool start_object(std::size_t n) {
        if (!Deeper()) return false;
        objects_.emplace_back();
        return dom_.start_object(n);
    }
    bool key(Json::string_t& name) {
        // A key can only arrive inside an object, so start_object has already pushed an entry.
        Object& o = objects_.back();
        if (!o.names.insert(name).second) {
            std::string where;
            // The path joins the current member of each enclosing object. In
            // {"objects":{"children":{"x":1,"x":2}}} the second x finds three open objects, and
            // the outer two give 'objects/children'. Arrays add nothing to the path.
            for (std::size_t i = 0; i + 1 < objects_.size(); ++i)
                if (!objects_[i].current.empty()) where += (where.empty() ? "" : "/") + objects_[i].current;
            Fail(JsonReader::Fault::Duplicate,
                 "'" + name + "' is listed twice" + (where.empty() ? "" : " in '" + where + "'"));
            return false;
        }
        o.current = name;
        return dom_.key(name);
    }
    bool end_object() {
        objects_.pop_back();
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
        if (const auto close = message.find("] ");
            message.rfind("[json.", 0) == 0 && close != std::string::npos)
            message.erase(0, close + 2);
        Fail(JsonReader::Fault::Syntax, message);
        return false;
    }

    JsonReader::Fault fault = JsonReader::Fault::None;
    std::string error;

  private:
    struct Object {
        std::unordered_set<std::string> names;
        std::string current;
    };
    // Objects and arrays share one counter, so [[{}]] is three levels deep. With a limit of 512
    // the 513th nested opening fails.
    bool Deeper() {
        if (++depth_ <= maxDepth_) return true;
        Fail(JsonReader::Fault::TooDeep, "nested deeper than " + std::to_string(maxDepth_) + " levels");
        return false;
    }
    void Fail(JsonReader::Fault f, std::string message) {
        if (fault != JsonReader::Fault::None) return;
        fault = f;
        error = std::move(message);
    }

    DomParser dom_;
    std::vector<Object> objects_;
    int depth_ = 0;
    int maxDepth_;
};
}  // namespace

JsonReader::Result JsonReader::Parse(std::string_view text, int maxDepth) {
    Result result;
    StrictSax sax(result.value, maxDepth);
    // The whole text must be one JSON value: empty text or anything but whitespace after the value
    // is a syntax error.
    const bool parsed = Json::sax_parse(text, &sax);
    if (!parsed || sax.fault != Fault::None) {
        result.fault = sax.fault != Fault::None ? sax.fault : Fault::Syntax;
        result.error = sax.error.empty() ? "not valid JSON" : sax.error;
        // Drops the part of the document built before the fault, so no caller can take it for a
        // complete one.
        result.value = Json(Json::value_t::discarded);
    }
    return result;
}
