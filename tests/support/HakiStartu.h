#pragma once

#include "app/forms/StartProgramu.h"
#include "blanks/TFormPrzelew.h"
#include "data/Konfiguracja.h"
#include "edocs/WymianaZNadawca.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/DrukDoPliku.h"
#include "platform/OtwieraczPulpitu.h"
#include "printouts/TFormCreateWydruk.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "registers/OznaczoneDokumenty.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "support/ZachowanaWartosc.h"

// The hooks the start-up fills (StartProgramu::UtworzOkna, and PolaczOknaProgramu within it) for the program's
// windows to reach each other, kept as found and given back at its end, whatever the test did meanwhile (a
// start in a test fills them, as does the program's). Header-only: only the executables of windows include it.
namespace TestSupport {

class HakiStartu
{
public:
    HakiStartu() = default;
    HakiStartu(const HakiStartu &) = delete;
    HakiStartu &operator=(const HakiStartu &) = delete;

private:
    template <typename T>
    using Hak = ZachowanaWartosc<T>;

    Hak<decltype(WymianaZNadawca::OknoOczekiwania)> oknoOczekiwania_{WymianaZNadawca::OknoOczekiwania};
    Hak<decltype(OtwieraczPulpitu::Zglos)> zglos_{OtwieraczPulpitu::Zglos};
    Hak<decltype(OtwieraczPulpitu::Oczekiwanie)> oczekiwanieOtwieracza_{OtwieraczPulpitu::Oczekiwanie};
    Hak<decltype(TFormCreateWydruk::PokazPodglad)> pokazPodglad_{TFormCreateWydruk::PokazPodglad};
    Hak<decltype(TFormCreateWydruk::UstawDrukarke)> ustawDrukarke_{TFormCreateWydruk::UstawDrukarke};
    Hak<decltype(DrukDoPliku::WybierzPlik)> wybierzPlik_{DrukDoPliku::WybierzPlik};
    Hak<decltype(TFormPrzelew::Podglad)> podgladPrzelewu_{TFormPrzelew::Podglad};
    // Those of PolaczOknaProgramu.
    Hak<decltype(Konfiguracja::ZapiszKluczOdRazu)> zapiszKluczOdRazu_{Konfiguracja::ZapiszKluczOdRazu};
    Hak<decltype(TFormWystawRecepte::AktywujPanelGlowny)> aktywujPanelGlowny_{TFormWystawRecepte::AktywujPanelGlowny};
    Hak<decltype(TFormWystawRecepte::ZamknijPanelGlowny)> zamknijPanelGlowny_{TFormWystawRecepte::ZamknijPanelGlowny};
    Hak<decltype(TFormWystawRecepte::UtworzStrone)> utworzStrone_{TFormWystawRecepte::UtworzStrone};
    Hak<decltype(OznaczoneDokumenty::TrwajaceWysylki)> trwajaceWysylki_{OznaczoneDokumenty::TrwajaceWysylki};
    Hak<decltype(TFormDrukowanieRecept::PokazZestawNadruku)> zestawDruku_{TFormDrukowanieRecept::PokazZestawNadruku};
    Hak<decltype(TFormSwiadczeniodawca::PokazZestawNadruku)> zestawProfilu_{TFormSwiadczeniodawca::PokazZestawNadruku};
    Hak<decltype(TFormSwiadczeniodawca::EdytujZestawyWydruku)> edytujZestawy_{
        TFormSwiadczeniodawca::EdytujZestawyWydruku};
};

// The program's windows joined as the start-up joins them (StartProgramu::PolaczOknaProgramu) while it lives.
class PolaczoneOknaProgramu : private HakiStartu
{
public:
    PolaczoneOknaProgramu() { StartProgramu::PolaczOknaProgramu(); }
};

} // namespace TestSupport
