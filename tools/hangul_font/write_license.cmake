# Writes the attribution of the Hangul font followed by the source font's
# copyright file. Called as: cmake -DCOPYRIGHT=<file> -DOUTPUT=<file> -P write_license.cmake
file(READ "${COPYRIGHT}" copyright_text)
file(WRITE "${OUTPUT}"
"hangul.fnt is derived from the Hangul syllables of GNU Unifont (Debian package unifont).
Licence: GPL-2+, as the Debian copyright file below gives it.

${copyright_text}")
