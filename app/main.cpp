#include "app/forms/StartProgramu.h"
#include "common/ProcesProgramu.h"

int main(int argc, char *argv[])
{
    ProcesProgramu::Przygotuj();
    return StartProgramu::Uruchom(argc, argv);
}
