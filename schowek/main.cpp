// KardeloSchowek: keeps Kardelo's answer to a remote start on the clipboard after Kardelo has
// ended. The answer comes as UTF-8 on standard input; it is offered as plain text and as cp1250
// bytes, until another program takes the clipboard or ten minutes have passed.

#include "common/Cp1250.h"
#include "common/ProcesProgramu.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kCzasTrzymaniaMs = 10 * 60 * 1000;

} // namespace

int main(int argc, char *argv[])
{
    // Private files; a write past a per-file size limit (Qt's own messages on a full error log) fails
    // instead of ending the holder before the answer is on the clipboard.
    ProcesProgramu::Przygotuj();
    QGuiApplication aplikacja(argc, argv);
    QFile wejscie;
    if (!wejscie.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QString tekst = QString::fromUtf8(wejscie.readAll());
    // Without a display server the clipboard would live in this process only.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal"))
        return 0;

    auto *dane = new QMimeData;
    dane->setText(tekst);
    dane->setData(QStringLiteral("text/plain;charset=windows-1250"), Cp1250::encode(tekst));
    QClipboard *schowek = QGuiApplication::clipboard();
    schowek->setMimeData(dane, QClipboard::Clipboard);
    QObject::connect(schowek, &QClipboard::changed, &aplikacja, [schowek](QClipboard::Mode tryb) {
        if (tryb == QClipboard::Clipboard && !schowek->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(kCzasTrzymaniaMs, &aplikacja, &QCoreApplication::quit);
    return QGuiApplication::exec();
}
