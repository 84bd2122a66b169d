#include "data/OtwarcieZWyprzedzeniem.h"

#include "data/Polaczenie.h"

#include <QFileInfo>

#include <future>
#include <memory>

namespace {

struct Otwarcie {
    QString plik;
    QString klucz;
    std::unique_ptr<Polaczenie> polaczenie = std::make_unique<Polaczenie>();
    std::future<bool> otwarta;
};

// One opening per start; only the UI thread starts and takes it.
std::unique_ptr<Otwarcie> biezace;

} // namespace

void OtwarcieZWyprzedzeniem::Zacznij(const QString &plik, const QString &klucz)
{
    biezace.reset();
    if (plik.isEmpty() || !QFileInfo(plik).isFile())
        return;
    auto otwarcie = std::make_unique<Otwarcie>();
    otwarcie->plik = plik;
    otwarcie->klucz = klucz;
    Polaczenie *polaczenie = otwarcie->polaczenie.get();
    otwarcie->otwarta = std::async(std::launch::async,
                                   [polaczenie, plik, klucz] { return polaczenie->otworz(plik, klucz, false).ok(); });
    biezace = std::move(otwarcie);
}

bool OtwarcieZWyprzedzeniem::Odbierz(const QString &plik, const QString &klucz, Polaczenie &cel)
{
    if (!biezace)
        return false;
    const std::unique_ptr<Otwarcie> otwarcie = std::move(biezace);
    // The worker has finished with the connection once its result is in.
    if (!otwarcie->otwarta.get() || otwarcie->plik != plik || otwarcie->klucz != klucz)
        return false;
    cel.przejmij(*otwarcie->polaczenie);
    return true;
}

void OtwarcieZWyprzedzeniem::Porzuc()
{
    // The future is destroyed before the connection, and waits for its worker.
    biezace.reset();
}
