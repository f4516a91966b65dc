// The lines of the hand drawings and where each fingertip is drawn.
#include "common/keyboard/hand_tables.h"

#include "common/keyboard/keyboard_geometry.h"

#include <cstdint>
#include <string>

namespace {

// Builds the two hand drawings as text and computes where they and each fingertip stand on the
// screen. The box pieces defined first are glued into six lines for each hand, and the palm takes
// its width from the finished fingertip line, so the finger gap decides every other width.
// Positions are derived from the keyboard's top row and left column in the record, so
// computeKeyboardGeometry has to run before buildHandTables.
const std::string topLeft = chr(218);
const std::string topRight = chr(191);
const std::string bottomLeft = chr(192);
const std::string bottomRight = chr(217);
const std::string horizontal = chr(196);
const std::string vertical = chr(179);
const std::string teeRight = chr(195); // ├
const std::string teeLeft = chr(180);  // ┤

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Replaces as many characters as the label has, so the line keeps its length; positions count from
// 1.
void overwrite(QStr& line, std::size_t firstCharacter, std::string_view label)
{
    std::string text = line.str();
    text.replace(firstCharacter - 1, label.size(), label);
    line = text;
}

void buildHandLines(SessionRecord& r)
{
    // Fingertips stand one blank apart on 80 columns and touch on 40.
    std::string gap = r.screenWidthSelector == 0 ? " " : "";
    std::string tipTop = topLeft + horizontal + topRight;
    std::string tipSide = vertical + " " + vertical;
    std::string tipBottom = bottomLeft + horizontal + bottomRight;

    std::string line1 = repeated(tipTop + gap, 3) + tipTop;
    std::string line2 = repeated(tipSide + gap, 3) + tipSide;
    // On 80 columns a tip line is 3 * 4 + 3 = 15 characters, so the palm between its two sides is
    // 13 wide.
    int n = static_cast<int>(line1.size()) - 2; // inner width of the palm
    std::string palm(static_cast<std::size_t>(n), ' ');
    std::string palmSides = vertical + palm + vertical;

    r.leftHandLines[1] = line1;
    r.leftHandLines[2] = line2;
    r.leftHandLines[3] = vertical + " " + repeated(tipBottom + gap, 3) + teeRight + horizontal + topRight;
    r.leftHandLines[4] = vertical + palm + teeRight + horizontal + bottomRight;
    r.leftHandLines[5] = palmSides;
    r.leftHandLines[6] = palmSides;

    r.rightHandLines[1] = "  " + line1;
    r.rightHandLines[2] = "  " + line2;
    r.rightHandLines[3] = topLeft + horizontal + teeLeft + " " + repeated(tipBottom + gap, 3) + vertical;
    r.rightHandLines[4] = bottomLeft + horizontal + teeLeft + palm + vertical;
    r.rightHandLines[5] = "  " + palmSides;
    r.rightHandLines[6] = "  " + palmSides;

    // Centres the label in the palm, which starts at character 2: with n = 13, (13 - 9) / 2 + 2 =
    // 4 leaves two blanks on either side.
    overwrite(r.leftHandLines[5], static_cast<std::size_t>((n - 9) / 2 + 2), "LEFT HAND");
    overwrite(r.rightHandLines[5], static_cast<std::size_t>((n - 10) / 2 + 5), "RIGHT HAND");
}

} // namespace

void buildHandTables(SessionRecord& r)
{
    r.boxTopLeft = topLeft;
    r.boxTopRight = topRight;
    r.boxBottomLeft = bottomLeft;
    r.boxBottomRight = bottomRight;
    r.boxHorizontal = horizontal;
    r.boxVertical = vertical;
    r.fingerSegment = vertical + " " + vertical;

    buildHandLines(r);

    int w = keySpacingFor(r.screenWidthSelector);
    r.handsTopRow = static_cast<std::int16_t>(r.keyboardTopRow + 12);
    // With w = 3 and the frame at column 12 this gives 20, the column buildKeyPositions computes
    // for the first key of row 3.
    r.leftHandColumn = static_cast<std::int16_t>(r.keyboardLeftColumn + 2 * w + 2);
    r.rightHandColumn = static_cast<std::int16_t>(r.leftHandColumn + 6 * w + 4);
    r.fingerBaseRow = static_cast<std::int16_t>(r.handsTopRow - 2);

    r.currentFinger = 1;
    // Finger entries hold screen columns while the two thumb entries hold a row. With the hands at
    // columns 20 and 42, fingers 1 to 4 get 20, 24, 28, 32 and fingers 7 to 10 get 44, 48, 52, 56.
    for (int f = 1; f <= fingerCount; ++f) {
        r.fingerExtension[f] = restingExtension;
        if (f < leftThumb)
            r.fingerTipPosition[f] = static_cast<std::int16_t>(r.leftHandColumn + 4 * (f - 1));
        else if (f > rightThumb)
            r.fingerTipPosition[f] = static_cast<std::int16_t>(r.rightHandColumn + 2 + 4 * (f - 7));
        else
            r.fingerTipPosition[f] = static_cast<std::int16_t>(r.handsTopRow + 3); // the thumb notch's row
    }
}
