/*
 * Wraps one std::string so that text passes implicitly between C pointers, standard strings and
 * streams. Comparison, hashing and streaming use its full length, embedded NULs included, while
 * readers of the C pointer stop at the first NUL.
 */
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvantis/Config.h"

namespace Korvantis::GenICam {

// The core's text: 8-bit characters, lengths in bytes.
class gcstring {
public:
    gcstring() = default;
    // A null pointer gives an empty string.
    gcstring(const char* text) : s_(text ? text : "") {}  // NOLINT(google-explicit-constructor)
    // Takes exactly length bytes, so "a\0b" with length 3 keeps all three.
    gcstring(const char* text, std::size_t length) : s_(text, length) {}
    gcstring(std::string text) : s_(std::move(text)) {}   // NOLINT(google-explicit-constructor)
    gcstring(std::string_view text) : s_(text) {}         // NOLINT(google-explicit-constructor)

    const char* c_str() const noexcept { return s_.c_str(); }
    std::size_t length() const noexcept { return s_.size(); }
    std::size_t size() const noexcept { return s_.size(); }
    bool empty() const noexcept { return s_.empty(); }
    // The pointer belongs to this object and is invalid once the string is changed or destroyed.
    operator const char*() const noexcept { return s_.c_str(); }  // NOLINT(google-explicit-constructor)
    const std::string& str() const noexcept { return s_; }
    std::string_view view() const noexcept { return s_; }

    gcstring& operator+=(const gcstring& other) { s_ += other.s_; return *this; }
    friend gcstring operator+(gcstring a, const gcstring& b) { a += b; return a; }
    friend bool operator==(const gcstring& a, const gcstring& b) noexcept { return a.s_ == b.s_; }
    // Null equals an empty string. The exact match also keeps a comparison with a literal from
    // being ambiguous between converting either side.
    friend bool operator==(const gcstring& a, const char* b) noexcept { return a.s_ == (b ? b : ""); }
    friend auto operator<=>(const gcstring& a, const gcstring& b) noexcept { return a.s_ <=> b.s_; }
    friend std::ostream& operator<<(std::ostream& os, const gcstring& s) { return os << s.s_; }

private:
    std::string s_;
};

using gcstring_vector = std::vector<gcstring>;

}  // namespace Korvantis::GenICam

// Hashes the same bytes that operator== compares, so equal keys land in the same bucket of
// unordered containers.
template <>
struct std::hash<Korvantis::GenICam::gcstring> {
    std::size_t operator()(const Korvantis::GenICam::gcstring& s) const noexcept {
        return std::hash<std::string>{}(s.str());
    }
};
