// The finger and key hints: stretching the finger that strikes the expected
// key on the hands picture, highlighting the key on the keyboard picture,
// and putting both back.
#include "drill/drill.h"

#include "common/keyboard/hand_tables.h"
#include "common/keyboard/key_positions.h"
#include "common/dialogues/prompts.h"

namespace drill {

namespace {

constexpr int lowerHalfBlock = 220;
// Key rows 1..4 are the typing rows; the space bar is row 5.
constexpr int typingRows = 4;

bool validKeyIndex(int k) { return k >= 1 && k <= 95; }
bool validFinger(int f) { return f >= 1 && f <= fingerCount; }

} // namespace

void Drill::showFingerHint(int ch)
{
    SessionRecord& r = c.r;
    int k = r.keyIndex;
    if (!validKeyIndex(k))
        return;
    int f = r.keyFinger[k];
    if (!validFinger(f) || f == leftThumb)
        return;
    if (r.currentFinger != f)
        removeFingerHint();
    drawFinger(f, r.keyRow[k], chr(ch));
    setNormalColour(c);
    fingerHintShown = true;
}

void Drill::removeFingerHint()
{
    SessionRecord& r = c.r;
    if (validFinger(r.currentFinger) && r.currentFinger != leftThumb)
        drawFinger(r.currentFinger, restingExtension, r.boxHorizontal);
    fingerHintShown = false;
}

void Drill::drawFinger(int f, int h, std::string_view label)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    // The left thumb strikes no key; a finger reaches the typing rows only.
    if (!validFinger(f) || f == leftThumb || (f != rightThumb && (h < 1 || h > typingRows)))
        return;
    int column = r.fingerTipPosition[f];

    // The tip at level h: plain corners around the label, the label in the
    // highlight colours unless it is the plain tip's own line.
    auto drawTip = [&] {
        con.locate(r.fingerBaseRow + h, column);
        if (label == r.boxHorizontal.view()) {
            con.print(r.boxTopLeft.str() + std::string(label) + r.boxTopRight.str());
            return;
        }
        con.print(r.boxTopLeft);
        con.setColour(r.highlightForeground, r.highlightBackground);
        con.print(label);
        setNormalColour(c);
        con.print(r.boxTopRight);
    };

    if (f == rightThumb) {
        con.locate(r.fingerTipPosition[rightThumb], r.rightHandColumn);
        if (h == restingExtension) {
            con.print(r.boxTopLeft);
        } else {
            con.print(chr(lowerHalfBlock));
            setNormalColour(c);
        }
    } else if (r.fingerExtension[f] >= h) {
        drawTip();
        for (int i = h + 1; i <= r.fingerExtension[f]; ++i) {
            con.locate(r.fingerBaseRow + i, column);
            con.print(r.fingerSegment);
        }
    } else {
        for (int i = r.fingerExtension[f]; i <= h - 1; ++i) {
            con.locate(r.fingerBaseRow + i, column);
            con.spaces(3);
        }
        drawTip();
    }
    r.fingerExtension[f] = static_cast<std::int16_t>(h);
    r.currentFinger = static_cast<std::int16_t>(f);
}

void Drill::showKeyHint(int ch)
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    int k = r.keyIndex;
    if (!validKeyIndex(k))
        return;
    keyHintRow = static_cast<std::int16_t>(r.keyboardTopRow + r.keyRow[k]);
    keyHintColumn = r.keyColumn[k];
    keyHintChar = ch;
    con.locate(keyHintRow, keyHintColumn);
    if (keyHintRow < r.keyboardTopRow + typingRows + 1) {
        con.setColour(r.highlightForeground, r.highlightBackground);
        con.print(chr(ch));
    } else {
        con.print(chr(upperHalfBlock));
    }
    setNormalColour(c);
    keyHintShown = true;
}

void Drill::removeKeyHint()
{
    SessionRecord& r = c.r;
    Console& con = c.con();
    keyHintShown = false;
    if (keyHintRow == 0)
        return;
    con.locate(keyHintRow, keyHintColumn);
    setNormalColour(c);
    if (keyHintRow < r.keyboardTopRow + typingRows + 1) {
        con.print(chr(r.charTable[keyHintChar & 0x7F][3]));
        con.newLine();
    } else {
        con.print(chr(r.spaceBarChar));
    }
    // Nothing is lit now: a hint that cannot be shown must not restore here.
    keyHintRow = 0;
}

} // namespace drill
