/*
 * Wraps a parsed JSON tree in small Json values, each holding a pointer to one node and a share in
 * the document that owns it. parse() checks the nesting depth before the parser runs, then returns
 * the root; the index operators step from there to child nodes and share the same document.
 * Lookups of the wrong kind or out of range return a failure instead of throwing. The message
 * names the place through path(), which searches the tree for the node only when asked.
 */
#include "platform/json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace gs {

// Every Json made from one parse shares this object, so a child stays valid after the root value
// is gone.
struct Json::Document {
    nlohmann::json root;
};

namespace {

using Node = nlohmann::json;

// Json keeps its node as an untyped pointer; this cast is right only because the constructors are
// handed addresses of Node objects.
const Node& node(const void* p) {
    return *static_cast<const Node*>(p);
}

const Node& nullNode() {
    // Gives a default Json a node to point at, so that the accessors need no null check.
    static const Node kNull;
    return kNull;
}

// The position of the first bracket that opens more than maxDepth containers, if any. Keeps
// later recursive walks (serialising, game code) safe from hostile documents. Texts are
// skipped with memchr, since most of a document's bytes are inside them.
std::optional<std::size_t> tooDeep(std::string_view text, int maxDepth) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    int depth = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = begin[i];
        // Brackets inside a text do not nest, so the whole text is jumped over.
        if (c == '"') {
            // Find the closing quote: the next one not escaped by an odd run of backslashes.
            std::size_t from = i + 1;
            for (;;) {
                const void* quote = std::memchr(begin + from, '"', size - from);
                if (!quote) return std::nullopt; // unterminated; the parser reports it
                const std::size_t at =
                    static_cast<std::size_t>(static_cast<const char*>(quote) - begin);
                std::size_t run = at;
                // Counts the backslashes right before the quote. In \" the run is 1, so the quote
                // is escaped and the search goes on; in \\" it is 2, so the backslashes escape
                // each other and the text ends.
                while (run > from && begin[run - 1] == '\\')
                    --run;
                from = at + 1;
                if ((at - run) % 2 == 0) break;
            }
            // Leaves i on the closing quote, and the loop's own step moves past it.
            i = from - 1;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, the text [[[ stops at offset 2, the third bracket.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::string_view kindName(const Node& n) {
    switch (n.type()) {
    case Node::value_t::null:
        return "null";
    case Node::value_t::boolean:
        return "a true/false value";
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
    case Node::value_t::number_float:
        return "a number";
    case Node::value_t::string:
        return "a text";
    case Node::value_t::array:
        return "an array";
    case Node::value_t::object:
        return "an object";
    case Node::value_t::binary:
    case Node::value_t::discarded:
        break;
    }
    return "an unknown value";
}

// Without a precision, to_chars writes the shortest digits that read back as the same value, and
// it does not depend on the locale.
template <typename Number>
std::string decimal(Number value, std::chars_format format) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

template <typename Integer>
std::string decimal(Integer value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string numberText(double value) {
    // Integral values print without a fraction as long as every digit is exact.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return decimal(static_cast<std::int64_t>(value));
    const double magnitude = std::fabs(value);
    // Zero never gets here, being integral. 2.5 prints as 2.5, while 1e-7 and 1e20 take the
    // scientific form and stay short.
    if (magnitude >= 1e-5 && magnitude < 1e15) return decimal(value, std::chars_format::fixed);
    return decimal(value, std::chars_format::scientific);
}

// Finds the path from root to target, depth first without recursion. Only used to word
// errors, so its cost is paid on the failure path alone.
std::string pathTo(const Node& root, const Node* target) {
    struct Step {
        const Node* node;
        std::string path;
    };
    std::vector<Step> pending{{&root, ""}};
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        // Compares addresses, not contents, since equal values may stand in several places.
        if (step.node == target) return step.path;
        if (step.node->is_object()) {
            for (auto it = step.node->begin(); it != step.node->end(); ++it) {
                // Members are joined with dots and elements add an index, as in items[2].name; a
                // first-level key gets no leading dot.
                std::string path = step.path.empty() ? it.key() : step.path + "." + it.key();
                pending.push_back({&*it, std::move(path)});
            }
        } else if (step.node->is_array()) {
            for (std::size_t i = 0; i < step.node->size(); ++i)
                pending.push_back({&(*step.node)[i], step.path + "[" + decimal(i) + "]"});
        }
    }
    // An empty path also stands for the root itself, which placeName() words as the document.
    return {};
}

std::string placeName(std::string_view path) {
    return path.empty() ? std::string("the document") : "\"" + std::string(path) + "\"";
}

} // namespace

Json::Json() : node_(&nullNode()) {}

JsonResult<Json> Json::parse(std::string_view text) {
    // Has to run before the parser, so that a text nested too deeply is refused before any tree is
    // built.
    if (auto at = tooDeep(text, kMaxDepth)) {
        return JsonResult<Json>::failure("not valid JSON: nested deeper than " +
                                         decimal(kMaxDepth) + " levels at byte " + decimal(*at));
    }
    auto document = std::make_shared<Document>();
    try {
        document->root = Node::parse(text.data(), text.data() + text.size());
    } catch (const Node::exception& e) {
        std::string_view what = e.what();
        // The library starts its messages with a bracketed identifier; only the wording after it
        // is kept.
        if (auto bracket = what.find("] "); what.starts_with("[") && bracket != what.npos)
            what.remove_prefix(bracket + 2);
        return JsonResult<Json>::failure("not valid JSON: " + std::string(what));
    }
    // Taken before the move below, because the order in which arguments are evaluated is not
    // fixed. The node itself stays put when the pointer to its document moves.
    const Node* root = &document->root;
    return Json(std::move(document), root);
}

Json::Kind Json::kind() const {
    switch (node(node_).type()) {
    case Node::value_t::boolean:
        return Kind::Boolean;
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
    case Node::value_t::number_float:
        return Kind::Number;
    case Node::value_t::string:
        return Kind::Text;
    case Node::value_t::array:
        return Kind::Array;
    case Node::value_t::object:
        return Kind::Object;
    // Null shares this branch with the library's binary and discarded kinds.
    default:
        return Kind::Null;
    }
}

bool Json::contains(std::string_view key) const {
    const Node& n = node(node_);
    // On anything but an object the answer is simply false, where operator[] would report a
    // failure.
    return n.is_object() && n.find(key) != n.end();
}

JsonResult<Json> Json::operator[](std::string_view key) const {
    const Node& n = node(node_);
    if (!n.is_object()) {
        return JsonResult<Json>::failure(failureAt("is " + std::string(kindName(n)) +
                                                   ", not an object with \"" + std::string(key) +
                                                   "\""));
    }
    auto it = n.find(key);
    if (it == n.end()) {
        std::string here = path();
        // Names the full path that was looked for: a missing "width" inside "window" reads as
        // missing "window.width".
        return JsonResult<Json>::failure("missing \"" + (here.empty() ? "" : here + ".") +
                                         std::string(key) + "\"");
    }
    return Json(document_, &*it);
}

JsonResult<Json> Json::operator[](std::size_t index) const {
    const Node& n = node(node_);
    if (!n.is_array()) {
        return JsonResult<Json>::failure(
            failureAt("is " + std::string(kindName(n)) + ", not an array"));
    }
    // Checked here because the library's own const indexing does no range check.
    if (index >= n.size()) {
        return JsonResult<Json>::failure(
            failureAt("has " + decimal(n.size()) + " elements, no [" + decimal(index) + "]"));
    }
    return Json(document_, &n[index]);
}

JsonResult<std::size_t> Json::size() const {
    const Node& n = node(node_);
    if (!n.is_array() && !n.is_object()) {
        return JsonResult<std::size_t>::failure(
            failureAt("is " + std::string(kindName(n)) + ", not an array or object"));
    }
    // For an object this is the number of its members.
    return n.size();
}

std::string Json::text() const {
    const Node& n = node(node_);
    switch (n.type()) {
    case Node::value_t::string:
        return n.get_ref<const std::string&>();
    case Node::value_t::number_integer:
        return decimal(n.get<std::int64_t>());
    // Kept apart from the signed case so that values above the signed 64-bit maximum print in
    // full.
    case Node::value_t::number_unsigned:
        return decimal(n.get<std::uint64_t>());
    case Node::value_t::number_float:
        return numberText(n.get<double>());
    case Node::value_t::boolean:
        return n.get<bool>() ? "true" : "false";
    case Node::value_t::null:
        return "null";
    default:
        // Arrays and objects come back as compact JSON.
        return n.dump();
    }
}

JsonResult<std::int64_t> Json::integer() const {
    // Going through text() lets the number 42, the number 42.0 and the text "42" all give 42.
    const std::string form = text();
    std::int64_t value = 0;
    const char* first = form.data();
    const char* last = form.data() + form.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole form must be consumed: 2.5 stops at the dot and fails, as do true and an empty
    // text. A value such as 18446744073709551615 fails through ec, being too large for the signed
    // result.
    if (form.empty() || ec != std::errc() || end != last) {
        return JsonResult<std::int64_t>::failure(
            failureAt("is \"" + form + "\", not a whole number"));
    }
    return value;
}

std::string Json::path() const {
    // A default Json belongs to no document, so there is no tree to search.
    if (!document_) return {};
    return pathTo(document_->root, &node(node_));
}

std::string Json::failureAt(std::string_view problem) const {
    return placeName(path()) + " " + std::string(problem);
}

} // namespace gs
