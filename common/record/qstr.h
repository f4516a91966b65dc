// A fixed-capacity byte string (at most 255 bytes of code page 437) that
// keeps the session record trivially copyable.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Holds text inline as a length byte and a fixed array, with no pointer to heap memory, so copying
// the object's bytes copies the text. Constructors, assignments and appends all go through
// assign(), which cuts what does not fit. Reading goes through view(), which stays tied to this
// object.
class QStr {
public:
    static constexpr std::size_t capacity = 255;

    QStr() = default;
    QStr(std::string_view text) { assign(text); }
    QStr(const char* text) { assign(text); }
    QStr(const std::string& text) { assign(text); }

    QStr& operator=(std::string_view text) { assign(text); return *this; }
    QStr& operator=(const char* text) { assign(text); return *this; }
    QStr& operator=(const std::string& text) { assign(text); return *this; }

    void assign(std::string_view text)
    {
        // Limiting the size before the cast matters: 300 bytes are cut to 255, where the cast
        // alone would wrap to 44.
        length_ = static_cast<std::uint8_t>(std::min(text.size(), capacity));
        // Bytes beyond the new length keep their old contents, so only the first length_ bytes
        // count.
        std::copy_n(text.data(), length_, bytes_);
    }

    std::string_view view() const { return { bytes_, length_ }; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
    // 1-based character code, 0 past the end (as the programs index strings).
    int at1(std::size_t position) const
    {
        // Position 0 also gives 0; in "AB", position 2 gives 66 and position 3 gives 0.
        return position >= 1 && position <= length_ ? static_cast<unsigned char>(bytes_[position - 1]) : 0;
    }
    // Overwrites the 1-based position; ignored past the end.
    void set1(std::size_t position, unsigned char c)
    {
        if (position >= 1 && position <= length_)
            bytes_[position - 1] = static_cast<char>(c);
    }

    QStr& operator+=(std::string_view text)
    {
        // Joining in a separate string lets the text be a view of this same object.
        std::string joined = str();
        joined += text;
        assign(joined);
        return *this;
    }
    QStr& operator+=(char c) { return *this += std::string_view(&c, 1); }

    friend bool operator==(const QStr& a, const QStr& b) { return a.view() == b.view(); }
    friend bool operator==(const QStr& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const QStr& a, const char* b) { return a.view() == std::string_view(b); }

private:
    std::uint8_t length_ = 0;
    char bytes_[capacity] {};
};

// A one-character string of the given code.
inline std::string chr(int code) { return std::string(1, static_cast<char>(code)); }
