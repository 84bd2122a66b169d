#pragma once

// The database-password setting's default, the key of every file made from the template database.
// Plain C++, as the build's template generator reads it too.
inline constexpr char kDomyslneHasloBazy[] = "vexor";
