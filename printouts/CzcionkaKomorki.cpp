/*
 * Turns a layout item's cell height into a QFont point size. The cell is the item's FontSize times
 * K, truncated to whole pixels; the ratio of em to cell is read once per family, weight and slant
 * and cached; the point size then follows from the device's logical DPI, with 96 when there is
 * none.
 */
#include "printouts/CzcionkaKomorki.h"

#include <QFontDatabase>
#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace {

struct ProporcjeKomorki {
    double emNaKomorke = 1.0;   // unitsPerEm / (ascent + descent)
    double ascentKomorki = 0.8; // ascent / (ascent + descent)
};

// Read once per face: the OS/2 winAscent/winDescent, else the font's own ascent and descent.
ProporcjeKomorki Proporcje(const QFont &font)
{
    static QHash<QString, ProporcjeKomorki> pamiec;
    // Size is left out of the key because the ratios do not depend on it; they are measured once
    // at 1000 px.
    const QString klucz =
        font.family() + QLatin1Char('|') + QString::number(font.bold()) + QString::number(font.italic());
    const auto znaleziony = pamiec.constFind(klucz);
    if (znaleziony != pamiec.constEnd()) {
        return *znaleziony;
    }
    QFont wzor(font);
    wzor.setPixelSize(1000);
    const QRawFont surowa = QRawFont::fromFont(wzor);
    ProporcjeKomorki p;
    const QByteArray os2 = surowa.fontTable("OS/2");
    double ascent = 0;
    double descent = 0;
    double em = 1000;
    // At least 78 bytes hold both 16-bit big-endian values read at offsets 74 and 76; a shorter or
    // absent table falls back to the raw font's metrics, and an invalid raw font keeps the
    // defaults.
    if (os2.size() >= 78) {
        const auto *dane = reinterpret_cast<const uchar *>(os2.constData());
        ascent = qFromBigEndian<quint16>(dane + 74);
        descent = qFromBigEndian<quint16>(dane + 76);
        em = surowa.unitsPerEm();
    } else if (surowa.isValid()) {
        ascent = surowa.ascent();
        descent = surowa.descent();
        em = surowa.pixelSize();
    }
    // A zero sum keeps the defaults 1.0 and 0.8, so a font that cannot be measured still yields a
    // usable size.
    if (ascent + descent > 0 && em > 0) {
        p.emNaKomorke = em / (ascent + descent);
        p.ascentKomorki = ascent / (ascent + descent);
    }
    pamiec.insert(klucz, p);
    return p;
}

} // namespace

void ZaladujCzcionkiWydrukow()
{
    static bool zaladowane = false;
    if (zaladowane) {
        return;
    }
    // The flag is set before the check, so a failed load is never tried again.
    zaladowane = true;
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        return;
    }
    for (const char *plik : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(plik));
    }
}

CzcionkaKomorki CzcionkaKomorki::Dla(const _ReceptaParamItem &item, double K, const QPaintDevice *urzadzenie)
{
    ZaladujCzcionkiWydrukow();
    CzcionkaKomorki c;
    c.font = QFont(item.FontName);
    c.font.setBold(item.Bold);
    c.font.setItalic(item.Italic);
    c.font.setUnderline(false);
    c.font.setStrikeOut(false);
    c.font.setHintingPreference(QFont::PreferNoHinting);
    c.komorka = std::trunc(item.FontSize * K);
    const ProporcjeKomorki p = Proporcje(c.font);
    const double piksele = c.komorka * p.emNaKomorke;
    const double dpi = urzadzenie && urzadzenie->logicalDpiY() > 0 ? urzadzenie->logicalDpiY() : 96.0;
    // Example: a 20 px cell with emNaKomorke 0.8 gives 16 px, which at 96 dpi is 12 pt. The 0.01
    // floor keeps the point size positive for a zero cell.
    c.font.setPointSizeF(std::max(piksele, 0.01) * 72.0 / dpi);
    c.bazowa = c.komorka * p.ascentKomorki;
    return c;
}
