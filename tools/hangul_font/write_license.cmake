# Writes the notice that goes beside hangul.fnt: a dated note that the file is
# a modified work of GNU Unifont and how it was made, where its source is, the
# copyright file of the Unifont glyphs, and the full text of the GPL version 2.
# Called as: cmake -DCOPYRIGHT=<file> -DGPL=<file> -DOUTPUT=<file> -P write_license.cmake
file(READ "${COPYRIGHT}" copyright_text)
file(READ "${GPL}" gpl_text)
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE "${OUTPUT}"
"hangul.fnt: Hangul jamo glyphs derived from GNU Unifont
=========================================================

hangul.fnt is a modified work of the 16x16 Hangul syllables (U+AC00..U+D7A3)
of GNU Unifont, as Debian's unifont package ships them in
/usr/share/unifont/unifont.hex.

Changes: on ${today} the build of vga400 made this file with mkhangul, the
tool in tools/hangul_font of the vga400 sources. The tool cuts every Unifont
syllable into the drawings of its initial consonant, vowel and final
consonant, and keeps for each jamo glyph of the font one of the drawings of
that jamo, chosen so that the syllables composed from the glyphs come close
to Unifont's own drawings. No glyph is drawn by hand.

Licence: like the Unifont glyphs it comes from, hangul.fnt may be copied,
changed and passed on under the terms of the GNU General Public License as
published by the Free Software Foundation, version 2 of the License or (at
your option) any later version (GPL-2+). It comes WITHOUT ANY WARRANTY. The
full text of version 2 follows the copyright file of Unifont below.

Source: the preferred form for making changes to hangul.fnt is its source,
which is
  - tools/hangul_font in the vga400 sources (the tool, run as
    \"mkhangul unifont.hex hangul.fnt\"), and
  - the source of Debian's unifont package (the glyphs).

-------------------------------------------------------------------------
Copyright file of the Unifont glyphs (Debian package unifont)
-------------------------------------------------------------------------

${copyright_text}
-------------------------------------------------------------------------
GNU General Public License, version 2
-------------------------------------------------------------------------

${gpl_text}")
