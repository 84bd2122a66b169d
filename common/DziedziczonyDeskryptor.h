#pragma once

#include "common/Rezultat.h"

class QProcess;

// A descriptor of this program that the program started through a QProcess keeps open. Every descriptor of this
// program is opened close-on-exec; the child makes this one inheritable right before exec, in the step it runs there
// with ProcesProgramu's defaults. A child that cannot do so runs nothing: it ends before exec, having written why into
// a pipe of this object's, so a sender never posts without the run's lock it was to hold, and the start is told as
// one that failed (Przekazany).
class DziedziczonyDeskryptor
{
public:
    // What a child that ran nothing ends with, also one whose report of why was lost: a caller that finds the program's
    // process ended so reads it as never run.
    static constexpr int kBezUruchomienia = 127;

    // Sets the child's step on proces; without a descriptor (-1) it is ProcesProgramu::PrzywrocDomyslneDlaPotomnego.
    DziedziczonyDeskryptor(QProcess &proces, int deskryptor);
    ~DziedziczonyDeskryptor();
    DziedziczonyDeskryptor(const DziedziczonyDeskryptor &) = delete;
    DziedziczonyDeskryptor &operator=(const DziedziczonyDeskryptor &) = delete;

    // Once the program started (QProcess::waitForStarted): whether it runs holding the descriptor. A failure says
    // why the child could not keep it open; that child ended before the program ran.
    Rezultat<> Przekazany();

private:
    int raport_[2] = {-1, -1}; // the child's report: the error number of its failure, or nothing
    int blad_ = 0;             // why the report's pipe could not be made: no child runs the program then
};
