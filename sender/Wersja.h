#pragma once

#include <QString>

// The sender's version text, written into every result file.
QString WersjaVesperin();
