// Formatting numbers by print-using pictures such as "##.#".
#include "common/learner_files/print_using.h"

namespace desk {

std::string printUsing(std::string_view picture, std::initializer_list<long> values)
{
    if (picture.find('#') == std::string_view::npos)
        return std::string(picture);
    std::string out;
    std::size_t at = 0;
    auto literalsUpToField = [&] {
        while (at < picture.size() && picture[at] != '#')
            out += picture[at++];
    };
    for (long value : values) {
        literalsUpToField();
        std::size_t width = 0;
        while (at < picture.size() && picture[at] == '#') {
            ++width;
            ++at;
        }
        std::string digits = std::to_string(value);
        if (digits.size() > width)
            out += "%" + digits;
        else
            out += std::string(width - digits.size(), ' ') + digits;
        // The text after the field, up to the next field; at the end the
        // picture starts again for the next value.
        literalsUpToField();
        if (at == picture.size())
            at = 0;
    }
    return out;
}

} // namespace desk
