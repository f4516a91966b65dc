// Date codes and hours-and-minutes totals of the statistics screens.
#include "common/learner_files/statistics_format.h"

#include "common/text/numeric.h"
#include "common/screen/console.h"

#include <cmath>
#include <cstdio>

namespace desk {

namespace {

constexpr int firstYear = 1985;

} // namespace

std::string formatDateCode(int code, int anchorYear)
{
    // The code's text with its leading blank, right-aligned in 8.
    std::string t = numberText(code);
    if (t.size() < 8)
        t.insert(0, 8 - t.size(), ' ');
    t = t.substr(t.size() - 8);
    int year = yearOfDateCode(code, anchorYear);
    char yy[4];
    std::snprintf(yy, sizeof yy, "%02d", year % 100);
    return t.substr(3, 2) + "-" + t.substr(5, 2) + "-" + yy;
}

int yearOfDateCode(int code, int anchorYear)
{
    // The last digit of the code's text (its units digit for any code).
    int digit = code < 0 ? (-code) % 10 : code % 10;
    if (anchorYear < firstYear)
        anchorYear = firstYear;
    int back = ((anchorYear - firstYear - digit) % 10 + 10) % 10;
    int year = anchorYear - back;
    if (year < firstYear)
        year += 10;
    return year;
}

int yearOfMmddyy(std::string_view mmddyy)
{
    if (mmddyy.size() != 6)
        return 0;
    for (char ch : mmddyy)
        if (ch < '0' || ch > '9')
            return 0;
    int yy = (mmddyy[4] - '0') * 10 + (mmddyy[5] - '0');
    return yy >= 85 ? 1900 + yy : 2000 + yy;
}

HoursMinutes splitMinutes(float totalMinutes)
{
    float hours = std::floor(totalMinutes / 60.0f);
    float rest = totalMinutes - 60.0f * hours;
    return { roundToInt16(hours), roundToInt16(rest) };
}

} // namespace desk
