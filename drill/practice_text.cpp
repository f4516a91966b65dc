// Reading a practice text and refilling it into lesson lines.
#include "drill/practice_text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace drill {

namespace {

// Turns the bytes of a text into lines to type, in three stages: a ByteSource gives raw bytes,
// TextCharacters decodes them into characters with their places, and PracticeText folds those into
// words and fills lines with them. findRefusedCharacters goes through the same kind of source by
// itself and rewinds it afterwards, so that the lines can then be read from it. What one call has
// read but cannot use is held for the next, so starting again means clearing that state as well as
// moving the source.
constexpr char32_t replacementCharacter = 0xFFFD;

class FileSource final : public ByteSource {
public:
    explicit FileSource(int fd)
        : fd_(fd)
    {
    }
    ~FileSource() override { ::close(fd_); }
    // The destructor closes the descriptor, so a copy would close the same number a second time.
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* into, std::size_t size) override
    {
        for (;;) {
            ssize_t got = ::read(fd_, into, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            // A read interrupted by a signal is tried again; another error gives 0, which the
            // reader takes for the end of the text.
            if (errno != EINTR)
                return 0;
        }
    }
    // Fails on input that cannot seek, such as a pipe.
    bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

private:
    int fd_;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes)
        : bytes_(std::move(bytes))
    {
    }
    std::size_t read(char* into, std::size_t size) override
    {
        // At the end this is 0, the same end mark a file gives.
        std::size_t n = std::min(size, bytes_.size() - position_);
        std::copy_n(bytes_.data() + position_, n, into);
        position_ += n;
        return n;
    }
    bool rewind() override
    {
        position_ = 0;
        return true;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace

std::unique_ptr<ByteSource> openTextFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    return std::make_unique<FileSource>(fd);
}

std::unique_ptr<ByteSource> textInMemory(std::string bytes) { return std::make_unique<MemorySource>(std::move(bytes)); }

TextCharacters::TextCharacters(ByteSource& source, std::function<void()> eachChunk)
    : source_(source)
    , eachChunk_(std::move(eachChunk))
{
}

std::optional<TextChar> TextCharacters::next()
{
    for (;;) {
        if (position_ == size_) {
            if (eachChunk_)
                eachChunk_();
            size_ = source_.read(chunk_.data(), chunk_.size());
            position_ = 0;
            if (size_ == 0) {
                // A text that stops inside a character yields one U+FFFD. The fresh decoder lets
                // the following call report the end instead of another U+FFFD.
                if (!decoder_.midSequence())
                    return std::nullopt;
                decoder_ = Utf8Decoder {};
                return TextChar { replacementCharacter, line_, ++column_ };
            }
        }
        auto byte = static_cast<std::uint8_t>(chunk_[position_++]);
        // Most of a text is ASCII: it needs no decoding.
        if (byte < 0x80 && !decoder_.midSequence() && byte != '\n' && byte != '\r')
            return TextChar { byte, line_, ++column_ };
        // Line ends come this way even though they are ASCII, because the place has to be adjusted
        // for them below.
        Utf8Decoder::Step step = decoder_.feed(byte);
        if (step == Utf8Decoder::Step::needMore)
            continue;
        char32_t c = step == Utf8Decoder::Step::character ? decoder_.codePoint() : replacementCharacter;
        if (c == '\n') {
            TextChar end { c, line_, column_ + 1 };
            ++line_;
            column_ = 0;
            return end;
        }
        if (c == '\r')
            return TextChar { c, line_, column_ };
        return TextChar { c, line_, ++column_ };
    }
}

// Drops the rest of the chunk and the place, but does not move the source; the caller rewinds that
// itself.
void TextCharacters::restart()
{
    size_ = position_ = 0;
    decoder_ = Utf8Decoder {};
    line_ = 1;
    column_ = 0;
}

RefusedCharacters findRefusedCharacters(ByteSource& source, const TypeableSet& typeable, std::size_t listed,
    const std::function<void()>& eachChunk)
{
    RefusedCharacters found;
    TextCharacters characters(source, eachChunk);
    while (std::optional<TextChar> c = characters.next()) {
        const char32_t code = c->codePoint;
        // The table is asked directly only for codes 33 to 126. Blanks, control characters and
        // everything beyond ASCII go through the folding, which may find typeable letters for
        // them.
        if (code > ' ' && code < 127 ? typeable[code] : foldCharacter(code, typeable).kind != CharKind::refused)
            continue;
        ++found.count;
        if (found.first.size() < listed)
            found.first.push_back(*c);
    }
    source.rewind();
    return found;
}

// characters_ keeps a reference to the source, so source_ must stay declared before it. The width
// is at least 1: with no room at all, readWord would hand back empty words without moving on.
PracticeText::PracticeText(std::unique_ptr<ByteSource> source, const TypeableSet& typeable, int width)
    : source_(std::move(source))
    , characters_(*source_)
    , typeable_(typeable)
    , width_(static_cast<std::size_t>(std::max(1, width)))
{
}

bool PracticeText::rewind()
{
    pending_.reset();
    held_.reset();
    heldLetters_ = {};
    wordsSeen_ = false;
    characters_.restart();
    return source_->rewind();
}

// The next word, at most a line long; a longer one comes in pieces, and
// so may the letters a typographic character folds to.
bool PracticeText::readWord(Word& word)
{
    word = Word {};
    // Something held over means that the current line already has text, so its own line end does
    // not count as a blank line.
    bool textOnLine = held_.has_value() || !heldLetters_.empty();
    bool blankLine = false;
    for (;;) {
        std::string_view letters = heldLetters_;
        bool refused = false;
        std::optional<TextChar> c;
        if (!letters.empty()) {
            heldLetters_ = {};
        } else {
            if (held_) {
                c = held_;
                held_.reset();
            } else {
                c = characters_.next();
            }
            if (!c)
                return !word.text.empty();
            FoldedChar folded = foldCharacter(c->codePoint, typeable_);
            switch (folded.kind) {
            case CharKind::ignored:
                continue;
            case CharKind::blank:
            case CharKind::lineEnd:
                // The blank or line end that closes a word is held and looked at again by the next
                // call. After "a", two newlines and "b", the first newline is the held one and
                // only the second marks a paragraph.
                if (!word.text.empty()) {
                    held_ = c;
                    return true;
                }
                if (folded.kind == CharKind::lineEnd) {
                    if (!textOnLine && wordsSeen_)
                        blankLine = true;
                    textOnLine = false;
                }
                continue;
            case CharKind::letters:
                letters = folded.text;
                break;
            case CharKind::refused:
                // It stands as one character; the line that holds it is
                // never shown.
                letters = "?";
                refused = true;
                break;
            }
        }
        // With a width of 5, "abcdefgh" comes as "abcde" and "fgh": the f finds no room and is
        // held. heldLetters_ is only a view, so the folded text it points into must outlive this
        // call.
        const std::size_t room = width_ - word.text.size();
        if (room == 0) {
            if (c)
                held_ = c;
            else
                heldLetters_ = letters;
            return true;
        }
        if (word.text.empty()) {
            word.startsParagraph = blankLine;
            wordsSeen_ = true;
        }
        textOnLine = true;
        word.refused = word.refused || refused;
        word.text += letters.substr(0, room);
        if (letters.size() > room)
            heldLetters_ = letters.substr(room);
    }
}

std::optional<std::string> PracticeText::nextLine()
{
    for (;;) {
        std::string line;
        bool refused = false;
        for (;;) {
            if (!pending_) {
                Word word;
                if (!readWord(word))
                    break;
                pending_ = std::move(word);
            }
            // With a width of 10, "hello" and "you" share a line (9), while "world" would make 11
            // and stays in pending_ for the next line. An empty line takes any word, since
            // readWord keeps words within the width.
            if (!line.empty() && (pending_->startsParagraph || line.size() + 1 + pending_->text.size() > width_))
                break;
            if (!line.empty())
                line += ' ';
            line += pending_->text;
            refused = refused || pending_->refused;
            pending_.reset();
        }
        if (line.empty())
            return std::nullopt;
        // A line with a refused character is dropped whole, its typeable words too, and the next
        // one is built.
        if (!refused)
            return line;
    }
}

} // namespace drill
