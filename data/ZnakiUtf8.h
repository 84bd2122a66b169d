#pragma once

// Reading UTF-8 texts one code point at a time and folding Latin letters to lower case, for the
// Polish ordering and LIKE of the database.
namespace ZnakiUtf8 {

// Next code point of a UTF-8 text; malformed bytes count as themselves.
inline unsigned nastepnyZnak(const unsigned char *&p, const unsigned char *end)
{
    unsigned c = *p++;
    int dalej = 0;
    if (c >= 0xF0 && c < 0xF8) {
        c &= 0x07;
        dalej = 3;
    } else if (c >= 0xE0) {
        c &= 0x0F;
        dalej = 2;
    } else if (c >= 0xC0) {
        c &= 0x1F;
        dalej = 1;
    }
    while (dalej-- > 0 && p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

// Lower case of ASCII, Latin-1 and Latin Extended-A letters; other code points unchanged.
inline unsigned malaLitera(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        const bool parzystaDuza = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool nieparzystaDuza = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (parzystaDuza && c % 2 == 0)
            return c + 1;
        if (nieparzystaDuza && c % 2 == 1)
            return c + 1;
    }
    return c;
}

} // namespace ZnakiUtf8
