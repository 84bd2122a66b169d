#include "platform/DrukarkiBackend.h"

#include "platform/DrukarkiCups.h"

#include <optional>

namespace {

std::unique_ptr<DrukarkiBackend> &backend()
{
    static std::unique_ptr<DrukarkiBackend> b;
    return b;
}

std::optional<UstawieniaDrukarki> &drukarka()
{
    static std::optional<UstawieniaDrukarki> d;
    return d;
}

} // namespace

DrukarkiBackend &DrukarkiBackend::Biezacy()
{
    if (!backend()) {
        backend() = std::make_unique<DrukarkiCups>();
    }
    return *backend();
}

void DrukarkiBackend::Ustaw(std::unique_ptr<DrukarkiBackend> nowy)
{
    backend() = std::move(nowy);
    drukarka().reset();
}

UstawieniaDrukarki &DrukarkiBackend::DrukarkaProgramu()
{
    if (!drukarka()) {
        DrukarkiBackend &b = Biezacy();
        const QString nazwa = b.DomyslnaDrukarka();
        drukarka() = nazwa.isEmpty() ? UstawieniaDrukarki() : b.Domyslne(nazwa);
    }
    return *drukarka();
}
