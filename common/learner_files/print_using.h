// Numbers laid out by print-using pictures such as "###.   " or "### %  ":
// each "#" is a digit position, the digits are right-aligned in their run
// of "#" signs, every other character is printed as it stands, and the
// picture is used again for each further value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace desk {

// A number too wide for its positions is printed whole after a "%", so
// that it is never cut.
std::string printUsing(std::string_view picture, std::initializer_list<long> values);

} // namespace desk
