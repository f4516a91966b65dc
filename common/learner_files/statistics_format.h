// The pure pieces of the statistics screens: a sitting's date code as
// text, and a total of minutes as hours and minutes.
#pragma once

#include <string>
#include <string_view>

namespace desk {

// The date of a sitting slot as MM-DD-YY ("12-19-85", " 1-05-86"). The code
// keeps only one digit of the year, counted from 1985 modulo 10; it is read
// as the latest year with that digit that is not after `anchorYear` (the
// year of the newest sitting) and not before 1985, so every sitting of the
// ten years up to the newest one shows its own year.
std::string formatDateCode(int code, int anchorYear);
// The full year that formatDateCode reads from the code's year digit.
int yearOfDateCode(int code, int anchorYear);

// The full year of a date text MMDDYY (the personal file's last sitting
// date), or 0 when it does not hold one. Two-digit years from 85 are
// 1985..1999, the others 2000..2084.
int yearOfMmddyy(std::string_view mmddyy);

struct HoursMinutes {
    int hours = 0;
    int minutes = 0;
};

// Whole hours (rounded down), then the rest rounded to whole minutes, so
// 59.6 minutes give 0 and 60.
HoursMinutes splitMinutes(float totalMinutes);

} // namespace desk
