// A practice text: the learner's own file, read a chunk at a time and
// refilled into lesson lines. Each line is the next words of the text, up to
// the line's width, broken at a blank; a blank line ends a paragraph and the
// next line starts the next one; tabs and runs of blanks are one blank; a
// word longer than a line is cut into pieces of a line each. A line that
// would hold a character the layout cannot type is skipped. Memory stays
// the same whatever the size of the file.
#pragma once

#include "common/text/utf8_decoder.h"
#include "drill/text_folding.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// Where the bytes of a text come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `into`; 0 at the end (or on a read error).
    virtual std::size_t read(char* into, std::size_t size) = 0;
    // Back to the first byte; false when that cannot be done.
    virtual bool rewind() = 0;
};

// A file opened for reading; nothing when it cannot be opened.
std::unique_ptr<ByteSource> openTextFile(const std::string& path);
// Bytes held in memory (for tests).
std::unique_ptr<ByteSource> textInMemory(std::string bytes);

// One character of a text and where it stands: line and column from 1,
// the column counted in characters.
struct TextChar {
    char32_t codePoint = 0;
    long line = 1;
    long column = 0;
};

// The characters of a source, decoded a chunk at a time; a byte that is no
// part of a UTF-8 character reads as U+FFFD.
class TextCharacters {
public:
    // `eachChunk` runs before every chunk is read.
    explicit TextCharacters(ByteSource& source, std::function<void()> eachChunk = {});
    std::optional<TextChar> next();
    void restart();

private:
    ByteSource& source_;
    std::function<void()> eachChunk_;
    std::array<char, 64 * 1024> chunk_ {};
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    Utf8Decoder decoder_;
    long line_ = 1;
    long column_ = 0;
};

// The characters a layout cannot type: how many, and the first few.
struct RefusedCharacters {
    long count = 0;
    std::vector<TextChar> first;
};
// `eachChunk` runs before every chunk of the text is read: a long search
// stays in touch with the program (its signals, say).
RefusedCharacters findRefusedCharacters(ByteSource& source, const TypeableSet& typeable, std::size_t listed,
    const std::function<void()>& eachChunk = {});

class PracticeText {
public:
    PracticeText(std::unique_ptr<ByteSource> source, const TypeableSet& typeable, int width);

    // The next line to type, or nothing at the end of the text.
    std::optional<std::string> nextLine();
    // Starts again at the beginning of the text.
    bool rewind();

private:
    struct Word {
        std::string text;
        bool refused = false;
        bool startsParagraph = false;
    };
    bool readWord(Word& word);

    std::unique_ptr<ByteSource> source_;
    TextCharacters characters_;
    TypeableSet typeable_;
    std::size_t width_;
    std::optional<Word> pending_;
    bool wordsSeen_ = false;
    // The character that ended the last word, not yet looked at again, or
    // the letters of a folded one that did not fit it.
    std::optional<TextChar> held_;
    std::string_view heldLetters_;
};

} // namespace drill
