#include "app/forms/StartProgramu.h"

int main(int argc, char *argv[])
{
    return StartProgramu::Uruchom(argc, argv);
}
