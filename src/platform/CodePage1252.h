#pragma once
// The Windows-1252 code page (Windows Latin, the PDF's WinAnsiEncoding):
// one byte a character.

namespace orv {

// The characters of codes 0x80 to 0x9F; 0 where the code page has none.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code of a character; -1 when the code page has none for it.
constexpr int Cp1252Code(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c) return 0x80 + i;
    return -1;
}

// The character of a code (0 for the codes without one).
constexpr char16_t FromCp1252(int code) {
    if (code >= 0x80 && code < 0xA0) return kCp1252High[code - 0x80];
    return char16_t(code);
}

}  // namespace orv
