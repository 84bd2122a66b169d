#pragma once

#include "platform/widgets/OknoBezWejscia.h"

// The small modal window shown while the sender exchanges with P1: it keeps repainting and takes no
// input, and neither Esc nor its close box ends it; only the exchange does.
class OknoKomunikacjiP1 final : public OknoBezWejscia
{
    Q_OBJECT

public:
    explicit OknoKomunikacjiP1(QWidget *parent = nullptr);

    // Shows the one window (true) or hides and frees it (false).
    static void pokaz(bool widoczne);
    static OknoKomunikacjiP1 *biezace();
};
