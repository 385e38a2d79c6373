// One line of Hangul and Latin text in each of the four styles, on page 0.
#include "graphics/graphics.h"
#include "platform/runtime.h"

namespace {

// "퀑샤이는 바보, good !" in Johab: six two-byte syllables, the rest one byte each.
constexpr char kText[] =
    "\xC6\xB7"  // 퀑
    "\xAC\xA1"  // 샤
    "\xB7\xA1"  // 이
    "\x93\x65"  // 는
    " "
    "\xA4\x61"  // 바
    "\xA5\xA1"  // 보
    ", good !";

}  // namespace

int main() {
    set320by400mode();
    read_font();
    graphputs(50, 0, 0, 120, kText, 0xA000);
    graphputs(50, 20, 1, 121, kText, 0xA000);
    graphputs(50, 40, 2, 122, kText, 0xA000);
    graphputs(50, 60, 3, 123, kText, 0xA000);
    getch();
    vga720x350();
}
