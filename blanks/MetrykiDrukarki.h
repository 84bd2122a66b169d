#pragma once

#include <QPageLayout>

struct UstawieniaDrukarki;

// A printer's page in device pixels, as the blank layouts measure it: the resolution, the
// printable area (its top-left corner on the paper and its size) and the paper's size.
struct MetrykiDrukarki {
    int LOGPIXELSX = 0;
    int PHYSICALOFFSETX = 0;
    int PHYSICALOFFSETY = 0;
    int PHYSICALWIDTH = 0;
    int PHYSICALHEIGHT = 0;
    int HORZRES = 0;
    int VERTRES = 0;

    // The metrics of the printer's paper in its orientation, with its margins.
    static MetrykiDrukarki Z(const UstawieniaDrukarki &drukarka);
    // The same page at another resolution.
    static MetrykiDrukarki Z(QPageLayout uklad, int dpi);
};
