// Reading and checking the practice text and timed test settings.
#include "common/os/practice_settings.h"

#include "common/text/utf8_decoder.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Blanks, line ends and the marks a text may carry without holding a word.
bool isBlankCharacter(char32_t c)
{
    // 0xA0 is the no-break space and 0xFEFF the byte order mark; neither counts as text to
    // practise.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == 0xA0 || c == 0xFEFF;
}

// Owns one descriptor and closes it on each way out of practiceTextProblem, which has many early
// returns. Copying is deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string notUtf8(long line) { return "it is not UTF-8 text (line " + std::to_string(line) + ")"; }

} // namespace

// Takes one or two decimal digits and nothing else, so a sign, a blank or a unit is refused. The
// length limit also keeps the value at 99 or less, so the sum cannot overflow. "45" gives 4, then
// 4 * 10 + 5 = 45, and the range is checked last.
std::optional<int> parseTestMinutes(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value < fewestTestMinutes || value > mostTestMinutes)
        return std::nullopt;
    return value;
}

// Gives the reason a text cannot be used, or nullopt when it can. The file is read to its end in
// chunks, since a bad byte may stand anywhere, and the first fault found ends the check.
std::optional<std::string> practiceTextProblem(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO could wait for a writer before its type is ever looked
    // at.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return std::string(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return std::string(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return "it is a directory";
    // A pipe or a device could be read only once, or never end.
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";

    std::array<std::uint8_t, 64 * 1024> chunk;
    // Kept outside the read loop so that a character split between two chunks is still decoded as
    // one.
    Utf8Decoder decoder;
    // Counts from 1 and moves on at '\n' alone, so a CR LF pair is one line end.
    long line = 1;
    bool holdsText = false;
    for (;;) {
        ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::string(std::strerror(errno));
        }
        if (got == 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            std::uint8_t byte = chunk[static_cast<std::size_t>(i)];
            if (byte == 0)
                return "it holds NUL bytes (a binary file)";
            // Most of a text is ASCII: it needs no decoding.
            if (byte < 0x80 && !decoder.midSequence()) {
                // An ASCII byte arriving in the middle of a sequence does not come here: it goes
                // to the decoder, which still holds the unfinished character.
                if (byte == '\n')
                    ++line;
                else if (!holdsText && !isBlankCharacter(byte))
                    holdsText = true;
                continue;
            }
            switch (decoder.feed(byte)) {
            case Utf8Decoder::Step::needMore:
                break;
            case Utf8Decoder::Step::invalid:
                return notUtf8(line);
            case Utf8Decoder::Step::character:
                if (decoder.codePoint() == '\n')
                    ++line;
                else if (!isBlankCharacter(decoder.codePoint()))
                    holdsText = true;
                break;
            }
        }
    }
    // The file ended inside a multi-byte character, which no further byte can complete.
    if (decoder.midSequence())
        return notUtf8(line);
    if (!holdsText)
        return st.st_size == 0 ? "it is empty" : "it holds no words, only blanks";
    return std::nullopt;
}

std::string refusedTextLine(const std::string& path, const std::string& problem)
{
    return "quilldeck: cannot practise the text '" + path + "': " + problem;
}

// An unset variable and an empty one both give "", which refusedTextSetting takes as no text
// chosen.
std::string practiceTextSetting()
{
    const char* value = std::getenv(practiceTextVariable);
    return value != nullptr ? value : "";
}

// 0 stands for an unset variable as well as a value that does not parse; refusedMinutesSetting is
// what tells the two apart.
int testMinutesSetting()
{
    const char* value = std::getenv(testMinutesVariable);
    return value != nullptr ? parseTestMinutes(value).value_or(0) : 0;
}

std::optional<SettingRefusal> refusedTextSetting()
{
    if (std::string path = practiceTextSetting(); !path.empty())
        if (std::optional<std::string> problem = practiceTextProblem(path))
            return SettingRefusal { refusedTextLine(path, *problem), 1 };
    return std::nullopt;
}

std::optional<SettingRefusal> refusedMinutesSetting()
{
    // Unset or empty is no refusal. A value such as "90" or "5m" is refused, and the message
    // quotes it as given.
    if (const char* minutes = std::getenv(testMinutesVariable); minutes != nullptr && *minutes != '\0'
        && !parseTestMinutes(minutes))
        return SettingRefusal { std::string("quilldeck: ") + testMinutesVariable + "=" + minutes
                + " is not a whole number of minutes from 1 to 60",
            2 };
    return std::nullopt;
}

// The text is checked first, and the minutes only when it passes, so one refusal is reported at a
// time.
std::optional<SettingRefusal> refusedPracticeSettings()
{
    if (std::optional<SettingRefusal> refusal = refusedTextSetting())
        return refusal;
    return refusedMinutesSetting();
}
