#pragma once
// JSON reading: a document parsed into a tree of values, read by key, by index and through
// the text form of a value.
//
//   JsonResult<Json> doc = Json::parse(body);
//   JsonResult<std::string> icon = doc["games"][k]["icon"].text();
//   if (!icon) { log.error("ERROR: " + icon.error()); return; }
//
// Every read that can fail returns a JsonResult: the value, or a message naming the place in
// the document that was wrong (for example: missing "games[2].icon"), for the caller to log
// and stop on. Reads chain: a read on a failed result passes its error on unchanged.
// A Json value shares its document and keeps it alive; copies are cheap. Documents are never
// changed after parsing.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gs {

class Json;

// A value, or the message saying why there is none.
template <typename T>
class [[nodiscard]] JsonResult {
public:
    JsonResult(T value) : value_(std::move(value)) {}
    static JsonResult failure(std::string message) { return JsonResult(std::move(message), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; throws std::bad_optional_access on a failed result.
    const T& value() const& { return value_.value(); }
    T value() && { return std::move(value_).value(); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    T valueOr(T fallback) const& { return value_.value_or(std::move(fallback)); }
    T valueOr(T fallback) && { return std::move(value_).value_or(std::move(fallback)); }
    // Empty for a value.
    const std::string& error() const { return error_; }

    // The reads of Json, passing a failure on.
    JsonResult<Json> operator[](std::string_view key) const requires std::same_as<T, Json>;
    JsonResult<Json> operator[](std::size_t index) const requires std::same_as<T, Json>;
    JsonResult<std::size_t> size() const requires std::same_as<T, Json>;
    JsonResult<std::string> text() const requires std::same_as<T, Json>;
    JsonResult<std::int64_t> integer() const requires std::same_as<T, Json>;

private:
    JsonResult(std::string message, int) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

class Json {
public:
    enum class Kind { Null, Boolean, Number, Text, Array, Object };

    // The document held in text. Fails with the line and column of the first error; also
    // fails for documents nested deeper than kMaxDepth arrays and objects.
    static JsonResult<Json> parse(std::string_view text);
    static constexpr int kMaxDepth = 512;

    // A null value outside any document.
    Json();

    Kind kind() const;
    bool contains(std::string_view key) const;

    // The member key of an object: fails when this is no object or it has no such member.
    JsonResult<Json> operator[](std::string_view key) const;
    // Element index of an array: fails when this is no array or index is past its end.
    JsonResult<Json> operator[](std::size_t index) const;
    // Elements of an array or members of an object; fails for other kinds.
    JsonResult<std::size_t> size() const;

    // The text form: a text unchanged; a number as its decimal text (an integral number
    // without a fraction: 3, 3.0 and 3e0 all give "3"; otherwise the shortest text that reads
    // back as the same number: 2.5, 1e+20); true, false and null as those words; an array or
    // object as its compact JSON text.
    std::string text() const;
    // The text form read as a decimal integer (an optional '-' and digits only), so a number
    // or a text such as "7" both give 7; fails for anything else.
    JsonResult<std::int64_t> integer() const;

    // Where the value sits in its document, for example games[2].icon; empty for the root.
    std::string path() const;

private:
    struct Document;
    Json(std::shared_ptr<const Document> document, const void* node)
        : document_(std::move(document)), node_(node) {}
    std::string failureAt(std::string_view problem) const;

    std::shared_ptr<const Document> document_;
    const void* node_; // the nlohmann value inside document_, kept opaque here
};

template <typename T>
JsonResult<Json>
JsonResult<T>::operator[](std::string_view key) const requires std::same_as<T, Json> {
    return ok() ? value()[key] : JsonResult<Json>::failure(error_);
}

template <typename T>
JsonResult<Json> JsonResult<T>::operator[](std::size_t index) const requires std::same_as<T, Json> {
    return ok() ? value()[index] : JsonResult<Json>::failure(error_);
}

template <typename T>
JsonResult<std::size_t> JsonResult<T>::size() const requires std::same_as<T, Json> {
    return ok() ? value().size() : JsonResult<std::size_t>::failure(error_);
}

template <typename T>
JsonResult<std::string> JsonResult<T>::text() const requires std::same_as<T, Json> {
    return ok() ? JsonResult<std::string>(value().text())
                : JsonResult<std::string>::failure(error_);
}

template <typename T>
JsonResult<std::int64_t> JsonResult<T>::integer() const requires std::same_as<T, Json> {
    return ok() ? value().integer() : JsonResult<std::int64_t>::failure(error_);
}

} // namespace gs
