#include "app/forms/StartProgramu.h"
#include "common/ProcesProgramu.h"
#include "common/WatkiPuliQt.h"

int main(int argc, char *argv[])
{
    ProcesProgramu::Przygotuj();
    // Ends after the application object, which the run makes and ends.
    const WatkiPuliQt watkiPuli;
    return StartProgramu::Uruchom(argc, argv);
}
